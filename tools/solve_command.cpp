#include <string>

#include "levels/pack_loader.h"
#include "platform/core/file_system.h"
#include "scenes/settings.h"
#include "solvers/slide_solver.h"
#include "tools/commands.h"
#include "tools/line_writer.h"
#include "tools/pack_open.h"

namespace sp {

int RunSolve(const SolveArgs& a, std::ostream& out, std::ostream& err) {
  std::optional<Settings> settings = OpenSettings(a.settings, err);
  std::optional<SlidePack> pack = settings ? OpenSlideLevel(a.pack, a.level, err) : std::nullopt;
  if (!pack) return 1;
  const D_Map_Hint& d = pack->data;
  const size_t k = size_t(a.level - 1);

  LineWriter lines(out);
  Algorithm solver([&lines](std::string_view line) { lines.Line(line); });
  // The level object sits at the world origin, so tile 0's world and local cells agree.
  for (const auto& p : d.list_Design_Map[k].list) {
    SlideTile t;
    t.x = p.x;
    t.y = p.y;
    solver.transBtn.level.tiles.push_back(t);
  }
  solver.mainCameraOrthographicSize = a.cameraSize.value_or(d.list_Camera_Size[k]);
  const auto& caps = settings->algorithm;
  solver.number_ThuatToan = a.capNumbering.value_or(caps.capNumbering);
  solver.number_ThuatToan_TimDuong = a.capWalk.value_or(caps.capWalk);
  solver.number_ThuatToan_List_Cay_Nhi_Phan = a.capTree.value_or(caps.capTree);
  solver.number_ThuatToan_Lui = a.capReadback.value_or(caps.capReadback);
  solver.Start();
  lines.Flush();

  // The walk ran (numbering found every tile) exactly when it left a path behind.
  std::string error;
  if (!a.dlevel.empty() && !solver.list_Duong_Success.empty() &&
      !WriteFileAtomically(a.dlevel, DLevelJson(solver.dLevel), &error)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sp
