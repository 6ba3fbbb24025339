// starpaw-design plot: a pack's difficulty curve as a picture, drawn by the game's off-screen
// renderer. A slide pack gets two charts, the rating and the fewest swipes of every level (both
// from the exact solver); a cat-grid file one chart per 60-level pack, the difficulty points and
// the cells of every level.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catgrid/catgrid_rules.h"
#include "levels/level_rules.h"
#include "levels/pack_loader.h"
#include "platform/headless/offscreen_renderer.h"
#include "solvers/exact_slide.h"
#include "tools/commands.h"
#include "tools/level_generator.h"
#include "tools/pack_open.h"
#include "tools/path_check.h"

namespace sp {

namespace {

struct Rgb8 {
  uint8_t r, g, b;
};
constexpr Rgb8 kPaper{250, 248, 242}, kInk{40, 40, 52}, kRule{214, 210, 200};
constexpr Rgb8 kShade{232, 238, 250}, kFirst{222, 72, 110}, kSecond{52, 120, 200};

// One curve: values[k] belongs to the chart's level k + 1, and the colour is shared by the line,
// its squares and its name in the key.
struct Series {
  std::string name;
  std::vector<double> values;
  Rgb8 colour;
};

struct Chart {
  std::string title;
  std::vector<Series> series;
  int shaded = 0;  // levels 1..shaded are the plan's, shaded behind the curve
};

// Gathers the shapes and text of the whole picture in one DrawList, in pixels with y growing
// downwards; RunPlot hands the list to the renderer once all charts are in it.
class Canvas {
 public:
  DrawList list;
  Canvas() { list.clearR = kPaper.r, list.clearG = kPaper.g, list.clearB = kPaper.b; }

  void Box(float x0, float y0, float x1, float y1, Rgb8 c) {
    const DrawVertex v[6] = {{x0, y0, c.r, c.g, c.b, 255}, {x1, y0, c.r, c.g, c.b, 255},
                             {x1, y1, c.r, c.g, c.b, 255}, {x0, y0, c.r, c.g, c.b, 255},
                             {x1, y1, c.r, c.g, c.b, 255}, {x0, y1, c.r, c.g, c.b, 255}};
    list.AddTriangles(v, 6);
  }
  // A segment as a quad of `width` pixels.
  void Line(float x0, float y0, float x1, float y1, float width, Rgb8 c) {
    const float dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
    // A segment of no length has no direction, and the divisions below would be by zero.
    if (length <= 0) return;
    const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
    const DrawVertex v[6] = {
        {x0 + nx, y0 + ny, c.r, c.g, c.b, 255}, {x1 + nx, y1 + ny, c.r, c.g, c.b, 255},
        {x1 - nx, y1 - ny, c.r, c.g, c.b, 255}, {x0 + nx, y0 + ny, c.r, c.g, c.b, 255},
        {x1 - nx, y1 - ny, c.r, c.g, c.b, 255}, {x0 - nx, y0 - ny, c.r, c.g, c.b, 255}};
    list.AddTriangles(v, 6);
  }
  void Label(const std::string& text, float x, float y, int size, Rgb8 c, TextAlign align,
             bool bold = false) {
    list.AddText({text, x, y, size, c.r, c.g, c.b, 255, align, bold});
  }
};

// A step of 1, 2 or 5 times a power of ten giving at most eight ticks up to `top`.
double TickStep(double top) {
  // Tries 1, 2, 5, 10, 20, 50 and so on. For 37 the step is 5, since 37 / 2 is 18.5 and 37 / 5 is
  // 7.4; a top of 8 or less keeps step 1, so ticks are whole numbers.
  for (double power = 1;; power *= 10) {
    for (double m : {1.0, 2.0, 5.0}) {
      if (top / (m * power) <= 8) return m * power;
    }
  }
}

std::string Number(double v) {
  return std::abs(v - std::round(v)) < 1e-9 ? std::to_string(int(std::lround(v)))
                                            : std::to_string(v).substr(0, 4);
}

void DrawChart(Canvas& c, const Chart& chart, float top, float bottom) {
  const float left = 90, right = 690, plotTop = top + 60, plotBottom = bottom - 50;
  size_t levels = 0;
  // Starting at 1 keeps the ceiling, by which y() divides, above zero even when every value is 0.
  double most = 1;
  for (const Series& s : chart.series) {
    levels = std::max(levels, s.values.size());
    for (double v : s.values) most = std::max(most, v);
  }
  const double step = TickStep(most);
  const double ceiling = std::ceil(most / step) * step;
  auto x = [&](size_t k) {  // level k + 1
    // A single level has no spacing to divide by, so it sits in the middle.
    return left + (right - left) * (levels > 1 ? float(k) / float(levels - 1) : 0.5f);
  };
  auto y = [&](double v) { return plotBottom - (plotBottom - plotTop) * float(v / ceiling); };

  c.Label(chart.title, left, top + 22, 28, kInk, TextAlign::Left, true);
  if (chart.shaded > 0 && levels > 1)
    c.Box(left, plotTop, x(size_t(chart.shaded - 1)), plotBottom, kShade);
  for (double v = 0; v <= ceiling + 1e-9; v += step) {
    c.Line(left, y(v), right, y(v), 1.5f, kRule);
    c.Label(Number(v), left - 12, y(v), 18, kInk, TextAlign::Right);
  }
  for (size_t level = 1; level <= levels; ++level) {
    if (level == 1 || level % 10 == 0) {
      c.Line(x(level - 1), plotBottom, x(level - 1), plotBottom + 8, 2, kInk);
      c.Label(std::to_string(level), x(level - 1), plotBottom + 22, 18, kInk, TextAlign::Center);
    }
  }
  c.Line(left, plotBottom, right, plotBottom, 2, kInk);
  c.Line(left, plotTop, left, plotBottom, 2, kInk);
  float key = right;
  // The key is set from the right edge, last series first, so it reads in series order. Widths are
  // estimated at 14 pixels a letter plus a gap of 30: "cells" takes 100 and puts the right end of
  // the name before it at 590.
  for (auto s = chart.series.rbegin(); s != chart.series.rend(); ++s) {
    c.Label(s->name, key, top + 22, 20, s->colour, TextAlign::Right, true);
    key -= 14 * float(s->name.size()) + 30;
  }
  for (const Series& s : chart.series) {
    for (size_t k = 1; k < s.values.size(); ++k)
      c.Line(x(k - 1), y(s.values[k - 1]), x(k), y(s.values[k]), 3, s.colour);
    // The 6-pixel squares mark each level and are all that shows of a one-level series, which has
    // no segment.
    for (size_t k = 0; k < s.values.size(); ++k)
      c.Box(x(k) - 3, y(s.values[k]) - 3, x(k) + 3, y(s.values[k]) + 3, s.colour);
  }
}

bool SlideCharts(const std::string& path, std::vector<Chart>& charts, std::ostream& err) {
  std::optional<SlidePack> pack = OpenSlidePack(path, err);
  if (!pack) return false;
  Series rating{"rating", {}, kFirst}, swipes{"fewest swipes", {}, kSecond};
  const D_Map_Hint& d = pack->data;
  for (size_t k = 0; k < d.list_Design_Map.size(); ++k) {
    // The loader can return a pack with faulty levels in it, so each level's own fault is checked
    // before it is solved; the first one ends the plot.
    if (!pack->levelFaults[k].empty()) {
      err << pack->levelFaults[k] << '\n';
      return false;
    }
    std::vector<TilePosition> tiles;
    for (const auto& p : d.list_Design_Map[k].list) tiles.push_back({p.x, p.y});
    ExactSlideResult r = SolveExactSlide(BoardFromTiles(tiles));
    if (r.status != ExactSlideResult::Status::Solved) {
      err << path << ": level " << k + 1 << ": the exact solver finds no solution\n";
      return false;
    }
    rating.values.push_back(Rating(r));
    swipes.values.push_back(r.swipes);
  }
  // The plan's rows start at level 2, hence the extra one: 8 rows shade levels 1 to 9.
  charts.push_back({"Rating per level", {rating}, int(EarlyLevelPlan().size()) + 1});
  charts.push_back({"Fewest swipes per level", {swipes}, int(EarlyLevelPlan().size()) + 1});
  return true;
}

bool CatCharts(const std::string& path, std::vector<Chart>& charts, std::ostream& err) {
  std::optional<CatPack> pack = OpenCatPack(path, err);
  if (!pack) return false;
  // Each chart takes the next kCatPackLevels levels, the last one what is left: at 60 to a pack,
  // 130 levels give charts of 60, 60 and 10.
  for (size_t first = 0; first < pack->levels.size(); first += kCatPackLevels) {
    Series points{"difficulty", {}, kFirst}, cells{"cells", {}, kSecond};
    for (size_t k = first; k < std::min(pack->levels.size(), first + kCatPackLevels); ++k) {
      CatDifficulty d = MeasureCatLevel(GridCells(pack->levels[k]));
      points.values.push_back(d.Points());
      cells.values.push_back(d.cells);
    }
    charts.push_back({"Pack " + std::to_string(first / kCatPackLevels + 1), {points, cells}, 0});
  }
  return true;
}

}  // namespace

int RunPlot(const PlotArgs& a, std::ostream&, std::ostream& err) {
  std::vector<Chart> charts;
  // The charts come first, so a faulty pack ends here with its line in `err` and no picture.
  if (!(IsCatPack(a.pack) ? CatCharts(a.pack, charts, err) : SlideCharts(a.pack, charts, err)))
    return 1;
  std::string error, warning;
  // The callback keeps the latest warning, which is printed in place of the general message if
  // SavePng fails below.
  auto renderer = OffscreenRenderer::Create(error, [&warning](std::string_view w) { warning = w; });
  if (!renderer) {
    err << error << '\n';
    return 1;
  }
  Canvas c;
  // Ten pixels stay free at the top and at the bottom, and the charts share the rest equally; the
  // max avoids a division by zero should there be no chart.
  const float height = float(kScreenHeight - 20) / float(std::max<size_t>(1, charts.size()));
  for (size_t k = 0; k < charts.size(); ++k)
    DrawChart(c, charts[k], 10 + height * float(k), 10 + height * float(k + 1));
  renderer->Draw(c.list);
  if (!renderer->SavePng(a.png)) {
    err << (warning.empty() ? "cannot write PNG " + a.png : warning) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sp
