// The "DesignSlide" scene.
//
// Main Camera            at the board's middle, the level's camera size
// Backdrop (Canvas -1)   the sky
// transBtn / Level (Hint_Level) / Tile0.. (Info_PointMove, WorldTap)
// Algorithm              AlgorithmComponent
// Canvas                 textDesignTitle, btn_Creat_Hint, btnClearHint, textHintCreat,
//                        panelLog / LogLine0..
#include "scenes/design_scene.h"

#include <algorithm>
#include <cmath>

#include "levels/design_components.h"
#include "levels/level_rules.h"
#include "levels/pack_loader.h"
#include "platform/core/engine.h"
#include "platform/core/file_system.h"
#include "platform/ui/ui_system.h"
#include "scenes/art.h"
#include "scenes/content.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_art.h"
#include "solvers/text.h"

namespace sp {

namespace {

using namespace art::palette;

// Rows in the log panel. Its height follows from this: 8 rows of 18 + 3 units plus a margin of 16
// give 184.
constexpr int kLogLines = 8;
constexpr float kLogTextSize = 18;
// Longer lines are cut in the panel; the engine's log keeps them whole.
constexpr size_t kLogLineChars = 64;

Button& Pill(Object& parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size,
             Color face, Color rim) {
  Object& o = kit::Node(parent, name, pos, size);
  kit::Picture(o, art::PillButton(size, face, rim));
  kit::Label(o, name + "Label", label, 30, {0, 2}, kWhite, true);
  return kit::MakeButton(o);
}

// Each cell brings its own leading space, so the result can follow a count directly ("3 cells [8,
// 10] [8, 9] [8, 8]") and an empty list adds nothing.
std::string CellsText(const std::vector<DLevel::Info>& cells) {
  std::string s;
  for (const auto& c : cells) {
    s += ' ';
    s += CellText(c.iIndex, c.jIndex);
  }
  return s;
}

}  // namespace

// A tap needs a press and a release that both land inside. The press is remembered in `pressed_`,
// so the two may come many frames apart, and what happens between them is not looked at.
void WorldTap::Update() {
  const InputSnapshot& in = engine().input;
  if (!in.pointerDown && !in.pointerUp) return;
  Vec2 screen = PointerToScreen(in.pointer);
  Vec2 p = ScreenToWorld(world(), screen);
  Vec3 c = object().WorldPosition();
  // The square is measured from the object's current world position, so a moved object is tapped
  // where it now stands. The HitTest part runs at both ends of the tap: a control above the point
  // spoils the press as well as the release.
  bool inside = std::abs(p.x - c.x) <= halfSize.x && std::abs(p.y - c.y) <= halfSize.y &&
                !HitTest(world(), screen);
  // Handled before the release, so a press and release reported in the same frame still make a
  // tap. A press outside also clears what an earlier one left.
  if (in.pointerDown) pressed_ = inside;
  if (in.pointerUp) {
    bool tapped = pressed_ && inside;
    // Cleared before `onTap` runs, whether or not it was a tap, so a later release cannot count
    // without a new press.
    pressed_ = false;
    if (tapped && onTap) onTap();
  }
}

// Keeps as many lines as there are rows and rewrites every row on each push, so `lines` must be
// filled before the first push or nothing is kept.
void LogPanel::Push(std::string_view line) {
  // The cut counts bytes, and the three dots come on top of the limit, so a shortened line is 67
  // long.
  std::string shown(line.substr(0, kLogLineChars));
  if (line.size() > kLogLineChars) shown += "...";
  kept_.push_back(std::move(shown));
  while (kept_.size() > lines.size()) kept_.pop_front();
  // Oldest at the top; the newest line sits on the panel's last row.
  size_t blank = lines.size() - kept_.size();
  // With 8 rows and 3 kept lines `blank` is 5: rows 0 to 4 are empty and rows 5 to 7 show kept_[0]
  // to kept_[2].
  for (size_t k = 0; k < lines.size(); ++k) lines[k]->text = k < blank ? "" : kept_[k - blank];
}

// The solver's line callback holds `this`, so the component has to stay at one address for as long
// as the solver can report.
AlgorithmComponent::AlgorithmComponent() : solver_([this](std::string_view l) { Info(l); }) {}

Object* AlgorithmComponent::Level() const {
  return transBtn ? transBtn->Child(0) : nullptr;
}

void AlgorithmComponent::Info(std::string_view line) {
  engine().log.Info(line);
  if (logPanel) logPanel->Push(line);
}

void AlgorithmComponent::Warning(std::string_view line) {
  engine().log.Warning(line);
  if (logPanel) logPanel->Push(line);
}

// Carries the level into the solver, runs it and carries the results back. Tiles are matched by
// child index alone, so the level's children must keep their order between the two loops and also
// later, when Creat_Hint turns picked tiles into indices.
void AlgorithmComponent::Start() {
  Object* level = Level();
  if (!level) {
    Warning("Algorithm: transBtn holds no level object");
    return;
  }
  Vec3 origin = level->WorldPosition();
  auto& data = solver_.transBtn.level;
  data.x = origin.x;
  data.y = origin.y;
  for (int k = 0; k < level->ChildCount(); ++k) {
    // Tiles go in with their local positions while the level's own world position went in above,
    // so the solver has both parts of a tile's place.
    SlideTile t;
    t.x = level->Child(k)->localPosition.x;
    t.y = level->Child(k)->localPosition.y;
    data.tiles.push_back(t);
  }
  // Has to be set before the run below. Without a main camera the solver keeps the value it had.
  if (Camera* cam = MainCamera(world())) solver_.mainCameraOrthographicSize = cam->orthographicSize;

  solver_.Start();

  // `data` refers to the solver's own level, so from here on it is read for what the run left
  // there.
  if (auto* h = level->Get<Hint_Level>()) h->camera_Size = data.camera_Size;
  for (int k = 0; k < level->ChildCount(); ++k) {
    Object& tile = *level->Child(k);
    const SlideTile& t = data.tiles[size_t(k)];
    if (auto* p = tile.Get<Info_PointMove>()) {
      p->Index_Value = t.Index_Value;
      p->index_I = t.index_I;
      p->index_J = t.index_J;
    }
    if (Object* face = tile.Child(0))
      if (Object* label = face->FindChild("Label"))
        if (auto* text = label->Get<Text>()) text->text = t.label;
  }
  // A level the solver refused has no cells on its tiles: there is nothing to author.
  if (btn_Creat_Hint && !solver_.btn_Creat_Hint.onClick.empty())
    btn_Creat_Hint->AddListener([this] { Creat_Hint(); });
  ShowHintCreat();
}

// Picking the same tile again adds it again, so a path may return to a tile. Its ring is simply
// already on.
void AlgorithmComponent::Pick_Tile(Object& tile) {
  list_Hint_Creat.push_back(&tile);
  if (Object* mark = tile.Child(art::tile_slot::kMark)) mark->SetActive(true);
  ShowHintCreat();
}

void AlgorithmComponent::Clear_Hint_Creat() {
  for (Object* tile : list_Hint_Creat)
    if (Object* mark = tile->Child(art::tile_slot::kMark)) mark->SetActive(false);
  // Emptied only after the rings are off, since this list is the one record of which tiles were
  // marked.
  list_Hint_Creat.clear();
  ShowHintCreat();
}

// Rebuilds the whole line from the list, for example "list_Hint_Creat: 2 tiles, last Tile1 [8,
// 9]". The cell comes from the numbers Start copied onto the tile.
void AlgorithmComponent::ShowHintCreat() {
  if (!textHintCreat) return;
  std::string s = Cat("list_Hint_Creat: ", list_Hint_Creat.size(), " tiles");
  if (!list_Hint_Creat.empty()) {
    const Object& last = *list_Hint_Creat.back();
    const auto* p = last.Get<Info_PointMove>();
    s += Cat(", last ", last.name);
    if (p) {
      s += ' ';
      s += CellText(p->index_I, p->index_J);
    }
  }
  textHintCreat->text = s;
}

// Turns the picked objects into the solver's tile indices, has the solver write the path, then
// logs and saves it. The picks stay in place, so after a failed save the button can be pressed
// again.
void AlgorithmComponent::Creat_Hint() {
  Object* level = Level();
  // The solver's list is filled afresh on each click; otherwise a second click would append the
  // same path to the first.
  solver_.list_Hint_Creat.clear();
  for (Object* tile : list_Hint_Creat)
    solver_.list_Hint_Creat.push_back(tile->Parent() == level ? tile->SiblingIndex() : -1);
  // True for an empty list too, so clicking with nothing picked goes through and saves an empty
  // path.
  bool allOfLevel = std::none_of(solver_.list_Hint_Creat.begin(), solver_.list_Hint_Creat.end(),
                                 [](int32_t t) { return t < 0; });
  solver_.btn_Creat_Hint.Click();
  // The solver refuses a foreign tile and leaves DLevel as it was: nothing new to save.
  if (!allOfLevel) return;
  const DLevel& d = solver_.dLevel;
  Info(Cat("Creat_Hint_Bang_Tay: ", d.Hint.size(), " cells", CellsText(d.Hint)));
  // Checked after the path is logged, so a run that saves nowhere still shows its result.
  if (dLevelPath.empty()) return;
  std::string error;
  if (WriteFileAtomically(dLevelPath, DLevelJson(d), &error))
    Info("DLevel saved to " + dLevelPath);
  else
    Warning("DLevel not saved: " + error);
}

std::string DesignSlideLevelFault(const GameContent& content, int level) {
  return WhyUnplayable(content.pack, content.packPath, level).value_or("");
}

std::vector<std::unique_ptr<Object>> BuildDesignSlideScene(Engine& engine,
                                                           const GameContent& content, int level,
                                                           const std::string& dLevelPath) {
  std::vector<std::unique_ptr<Object>> roots;
  if (std::string fault = DesignSlideLevelFault(content, level); !fault.empty()) {
    engine.log.Warning(fault);
    return roots;
  }
  // Levels count from 1 and the pack's lists from 0, so level 1 reads entry 0. The fault check
  // above has already turned away level 0, for which this would wrap around.
  const size_t k = size_t(level - 1);
  const D_Map_Hint& d = content.pack.data;

  art::AddCameraAndSky(roots, d.list_Camera_Size[k]);

  // The level object at the world origin, so that tile 0's world and local cells agree.
  auto transBtn = std::make_unique<Object>("transBtn");
  Object& levelObject = transBtn->AddChild("Level");
  levelObject.Add<Hint_Level>().camera_Size = d.list_Camera_Size[k];
  std::vector<Object*> tiles = LayOutSlideTiles(levelObject, d.list_Design_Map[k].list);

  auto solverObject = std::make_unique<Object>("Algorithm");
  auto& algorithm = solverObject->Add<AlgorithmComponent>();
  algorithm.transBtn = transBtn.get();
  algorithm.dLevelPath = dLevelPath;
  const auto& caps = content.settings.algorithm;
  // The caps are set while building because the solver runs in the component's Start, on the first
  // frame.
  algorithm.solver().number_ThuatToan = caps.capNumbering;
  algorithm.solver().number_ThuatToan_TimDuong = caps.capWalk;
  algorithm.solver().number_ThuatToan_List_Cay_Nhi_Phan = caps.capTree;
  algorithm.solver().number_ThuatToan_Lui = caps.capReadback;
  // The handlers below outlive this function, so they copy a pointer to the component, not a
  // reference to a local name.
  AlgorithmComponent* a = &algorithm;
  for (Object* tile : tiles) tile->Add<WorldTap>().onTap = [a, tile] { a->Pick_Tile(*tile); };

  auto canvas = std::make_unique<Object>("Canvas");
  canvas->Add<Canvas>();
  // Keeps what follows the last slash. With no slash the search gives npos, and adding 1 wraps to
  // 0, which keeps the whole name.
  std::string pack = content.packPath.substr(content.packPath.find_last_of('/') + 1);
  kit::Label(*canvas, "textDesignTitle", Cat("Level ", level, " of ", pack), 30, {0, 612}, kInk,
             true);
  algorithm.btn_Creat_Hint =
      &Pill(*canvas, "btn_Creat_Hint", "Creat Hint", {-150, 550}, {280, 70}, kGreen, kGreenDark);
  Pill(*canvas, "btnClearHint", "Clear", {150, 550}, {220, 70}, Rgb(0x8a6fd4), Rgb(0x6a4fb4))
      .AddListener([a] { a->Clear_Hint_Creat(); });
  algorithm.textHintCreat = &kit::Label(*canvas, "textHintCreat", "", 26, {0, 495}, kInk, false);

  const float lineStep = kLogTextSize + 3;
  const float panelHeight = kLogLines * lineStep + 16;
  // At 184 units tall the panel is centred on -548, which puts its lower edge at -640.
  Object& panel = kit::Node(*canvas, "panelLog", {0, -640 + panelHeight / 2});
  kit::Picture(panel, shapes::Rect({720, panelHeight}, Rgb(0x1b1433, 0.72f)));
  auto& log = panel.Add<LogPanel>();
  for (int n = 0; n < kLogLines; ++n) {
    // Row centres counted down from 8 units below the top edge: 73.5 for row 0, then 21 lower each
    // time, to -73.5 for row 7.
    float y = panelHeight / 2 - 8 - lineStep * (n + 0.5f);
    log.lines.push_back(&kit::Label(panel, "LogLine" + std::to_string(n), "", kLogTextSize,
                                    {-345, y}, kWhite, false, TextAlign::Left));
  }
  algorithm.logPanel = &log;

  // Only the owning pointers move. The objects stay where they are, so the addresses held by the
  // component and the handlers remain good.
  roots.push_back(std::move(transBtn));
  roots.push_back(std::move(solverObject));
  roots.push_back(std::move(canvas));
  return roots;
}

}  // namespace sp
