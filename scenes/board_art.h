#pragma once
// The board's pictures as detached object trees: tiles, the pet and its three looks, the
// star-burst pool entry, the hint arrow and the tutorial steps. Game code reaches the parts by
// child index, so every slot listed here is fixed.
//
// Tile (world units, centred on its lattice cell):
//   0 "Face"              raised top; child "Label" (Text, empty) for the design tools' numbers
//   1 "Star"              tag "Star", TriggerArea circle r = kStarContactRadius; shown
//   2 "Glow"              gloss on the face
//   3 "Mark"              soft ring for a visited or hinted tile; hidden
//   4 "EdgeBottom"        front face of the block below the tile, with its ground "Shadow"; hidden
//   5 "EdgeRight"         side face right of the tile, with its ground "Shadow"; hidden
//   6 "CornerLowerRight"  lit edge where 4 and 5 meet; hidden
//   7 "Joint"             shade where the up-right neighbour's slot 4 meets this tile's slot 5;
//   hidden
// Slots 4 and 5 are the block's depth: the tile's square swept by kTileDepth, so neighbouring
// pieces meet edge to edge in every arrangement; 6 and 7 only shade inside them.
//
// Pet: "Player" / 0 "Visual" / {0 "Hamster", 1 "Cun", 2 "Tho"}, each look parent shown only for
// the look in use (Hamster by default). Under each: 0 "Rig" (the Animator), whose children are
// 0 "Shadow" and 1 "Body" (pivot at the feet), and Body's children "LidL", "LidR" (hidden).
// Clips: "idle" (entry, loop), "dong", "nhun", "dong2", "chopMat"; each trigger of the same name
// plays its clip from any state, and every reaction returns to "idle".
//
// Star burst: "StarFly" (hidden) / 0 "Sprite" (the spinning star), 1 "trans_Center" /
// {"tras_R", "tras_R_U", "tras_L", "tras_L_U", "tras_Target"}.
//
// UI (reference pixels): the hint arrow "Arrow" (points right at rotation 0; Animator "pulse" on
// the root, child 0 "Image" white) and a tutorial step (Animator "swipe" on the root, children
// 0 "Trail", 1 "Touch", 2 "Hand").
#include <memory>
#include <vector>

#include "board/slide_rules.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"

namespace sp::art {

namespace palette {
inline const Color kTileFaceTop = Rgb(0xfbf6ff);
inline const Color kTileFaceBottom = Rgb(0xe9ddff);
inline const Color kTileRim = Rgb(0xc9b5f7);
inline const Color kTileGroove = Rgb(0xad95ec);
inline const Color kTileFront = Rgb(0x9c82e0);
inline const Color kTileFrontDark = Rgb(0x7f63c9);
inline const Color kTileSide = Rgb(0x8a6fd4);
inline const Color kTileSeam = Rgb(0xd9ccff);
inline const Color kStarLight = Rgb(0xffe37a);
inline const Color kStarOutline = Rgb(0xf0a020);
inline const Color kFurOutline = Rgb(0x5b3d2e);
inline const Color kHamsterFur = Rgb(0xf6b26b);
inline const Color kHamsterBelly = Rgb(0xfff1dc);
inline const Color kPuppyFur = Rgb(0xfff5e6);
inline const Color kPuppyEar = Rgb(0xc98b5e);
inline const Color kRabbitFur = Rgb(0xf4f1ff);
inline const Color kRabbitInner = Rgb(0xffb8cf);
inline const Color kBlush = Rgb(0xff8fb1, 0.75f);
inline const Color kEye = Rgb(0x2e2340);
inline const Color kHandCuff = Rgb(0x8fd3ff);
}  // namespace palette

// World sorting orders: sides under faces, stars over faces, the pet over both.
namespace order {
constexpr int kTileShadow = -14;
constexpr int kTileSide = -12;
constexpr int kTileSideShade = -11;
constexpr int kTileFace = 0;
constexpr int kTileGlow = 1;
constexpr int kTileMark = 2;
constexpr int kStar = 5;
constexpr int kTileLabel = 6;  // design numbers stay readable over a star
constexpr int kPetShadow = 18;
constexpr int kPet = 20;
constexpr int kStarFly = 30;
}  // namespace order

// The art's own slots of a tile; the board's fixed ones are TileSlot (board/slide_rules.h).
namespace tile_slot {
constexpr int kFace = 0, kGlow = 2, kMark = 3;
constexpr int kCollected = 8;  // the paw print of a collected star, for Clear cues (hidden)
}  // namespace tile_slot

// How far the block's sides reach right (x) and down (y) from the tile's square.
constexpr Vec2 kTileDepth{0.1f, 0.18f};
// The star's contact area; the pet's area uses the same radius, so the pet touches exactly the
// stars of the tiles it crosses (two radii stay well under the 1-unit spacing).
constexpr float kStarContactRadius = 0.15f;

std::unique_ptr<Object> MakeTile();
std::unique_ptr<Object> MakePet();
// The Animator of look `index` (0 Hamster, 1 Cun, 2 Tho) of a pet made by MakePet; null when
// the index or the tree does not match.
Animator* LookAnimator(Object& pet, int index);
std::unique_ptr<Object> MakeStarFly();
// A hint arrow: its picture (child 0, which pulses while it is the current one) and a flash
// (kArrowFlash, hidden).
inline constexpr const char* kArrowFlash = "ArrowFlash";
std::unique_ptr<Object> MakeHintArrow();
// direction: 1 up, 2 down, 3 left, 4 right; any other value draws the right swipe.
std::unique_ptr<Object> MakeTutorialStep(int direction);
// The step's "swipe" standing still: the hand pressed on the trail's start, the trail showing
// the way.
AnimClip StillTutorialStep(int direction);

// Where the main camera rests, over the middle of the board grid.
constexpr Vec3 kBoardCentre{0, 0.5f, -10};
// The main camera at kBoardCentre showing `cameraSize` world units above and below, and the sky
// behind the board, as the play screen shows a level: appended to `roots` in that order.
void AddCameraAndSky(std::vector<std::unique_ptr<Object>>& roots, float cameraSize);

// An animator that returns its object to the entry clip's first pose when switched off, so a
// pulse stopped mid-beat does not leave its object enlarged.
class RestPoseAnimator : public Animator {
 public:
  void OnDisable() override { Play(entry); }
};

}  // namespace sp::art
