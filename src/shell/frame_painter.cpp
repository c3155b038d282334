#include "shell/frame_painter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "shell/title.h"
#include "view/corridor_view.h"
#include "view/enemy_panel.h"
#include "view/framed_box.h"
#include "view/message_window.h"
#include "view/position_panel.h"
#include "view/screen_layout.h"
#include "view/status_panel.h"

namespace quorvanel {

namespace {

constexpr std::size_t MaxKeptFrames = 64;

// Where a part writes: at most a few rectangles, nothing outside them; Whole when it paints each
// of them entirely, whatever lay there.
struct TShape {
  std::array<TRect, 5> Rects{};
  std::size_t Count = 0;
  bool Whole = true;

  void Add(const TRect& rect) { Rects[Count++] = rect; }
};

// The corridor view's outlines reach one pixel into the row and the column beyond its square,
// where the panels beside and below it paint over them.
constexpr TRect CorridorReach = {0, 0, CorridorViewRect.Right + 1, CorridorViewRect.Bottom + 1};

// Whether later parts of the frame paint over the corridor view's reach beyond its square: the
// right-hand box (position panel or enemies) and the status panel below.
bool CorridorSpillCovered(const TFrame& frame) {
  return (frame.Position || frame.Enemies) && frame.Status;
}

// The corridor view's spill: the column right of its square and the row below it, 601 pixels.
class TCorridorSpill {
 public:
  // The canvas is the screen, wider and taller than the view's reach. Restoring outside the
  // clip the view was painted in puts back what was there anyway.
  void Save(const TCanvas& canvas) {
    const uint8_t* pixels = canvas.Pixels();
    const int32_t width = canvas.Width();
    for (int32_t y = 0; y <= Row; ++y) {
      std::memcpy(&Bytes[3 * static_cast<std::size_t>(y)], pixels + At(width, Column, y), 3);
    }
    std::memcpy(&Bytes[3 * (Row + 1)], pixels + At(width, 0, Row), 3 * Column);
  }
  void Restore(TCanvas& canvas) const {
    uint8_t* pixels = canvas.Pixels();
    const int32_t width = canvas.Width();
    for (int32_t y = 0; y <= Row; ++y) {
      std::memcpy(pixels + At(width, Column, y), &Bytes[3 * static_cast<std::size_t>(y)], 3);
    }
    std::memcpy(pixels + At(width, 0, Row), &Bytes[3 * (Row + 1)], 3 * Column);
  }

 private:
  static constexpr int32_t Column = CorridorViewRect.Right;
  static constexpr int32_t Row = CorridorViewRect.Bottom;
  static constexpr std::size_t At(int32_t width, int32_t x, int32_t y) {
    return 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x));
  }
  std::array<uint8_t, 3 * ((Row + 1) + Column)> Bytes{};
};

TRect Bounds(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Whether painting `now` wholly covers every pixel `before` wrote.
bool Covers(const TShape& now, const TShape& before) {
  if (!now.Whole) return false;
  for (std::size_t i = 0; i < before.Count; ++i) {
    bool covered = false;
    for (std::size_t k = 0; k < now.Count && !covered; ++k) {
      covered = Inside(before.Rects[i], now.Rects[k]);
    }
    if (!covered) return false;
  }
  return true;
}

// The pixels that must be painted again, as rectangles: the screen once too many pile up.
class TDirty {
 public:
  void Add(const TShape& shape) {
    for (std::size_t i = 0; i < shape.Count; ++i) Add(shape.Rects[i]);
  }
  void Add(const TRect& rect) {
    if (Count == Rects.size()) {
      Rects[0] = ScreenRect;
      Count = 1;
      return;
    }
    Rects[Count++] = rect;
  }
  // Where the dirty pixels meet the shape, as at most a few rectangles that do not overlap (their
  // bounds when there would be more); none when they do not meet.
  TShape Reach(const TShape& shape) const {
    TShape reach;
    for (std::size_t i = 0; i < shape.Count; ++i) {
      for (std::size_t d = 0; d < Count; ++d) {
        const TRect& a = shape.Rects[i];
        const TRect& b = Rects[d];
        if (!Overlap(a, b)) continue;
        TRect meet = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                      std::min(a.Bottom, b.Bottom)};
        // Whatever overlaps the new piece joins it, so the pieces stay apart.
        for (std::size_t k = 0; k < reach.Count;) {
          if (!Overlap(reach.Rects[k], meet)) {
            ++k;
            continue;
          }
          meet = Bounds(meet, reach.Rects[k]);
          reach.Rects[k] = reach.Rects[--reach.Count];
          k = 0;
        }
        if (reach.Count == reach.Rects.size()) {
          for (std::size_t k = 1; k < reach.Count; ++k) meet = Bounds(meet, reach.Rects[k]);
          meet = Bounds(meet, reach.Rects[0]);
          reach.Count = 0;
        }
        reach.Add(meet);
      }
    }
    return reach;
  }

 private:
  std::array<TRect, 24> Rects{};
  std::size_t Count = 0;
};

// What a part's painter is handed.
struct TPaintJob {
  TCanvas& Canvas;
  const TFrame& Frame;
  // The frame the surface showed before, when it is known.
  const TFrame* Before;
  // Whether other parts that changed reach into it, so it is not painted over its own picture.
  bool Reached;
  const TPictureList& Pictures;
  TCanvas& MessageImage;
};

// One part of the frame. The table below lists them in painting order; the position panel's two
// boxes and the status panel's two halves are parts of their own.
struct TPart {
  // Where it writes in the frame, or nothing when the frame does not paint it.
  std::optional<TShape> (*Shape)(const TFrame& frame);
  // Whether it shows the same in both frames (absent in both counts as the same).
  bool (*Same)(const TFrame& a, const TFrame& b);
  // For a box of lines: the band of those that changed, over its own picture (nothing: all of
  // it); nullptr for a part that is painted whole.
  std::optional<TRect> (*Band)(const TFrame& now, const TFrame& before);
  void (*Paint)(const TPaintJob& job);
  // Whether the camp's tall status panel covers some of it: what it showed there may be kept and
  // put back when the panel goes (shell/covered_band.h).
  bool UnderCampPanel = false;
  // Whether painting it whole keeps what it covers of the parts under the camp panel.
  bool KeepsWhatItCovers = false;
};

// A part that is a whole slot of the frame changes when its scene does.
template <auto Slot>
bool SameScene(const TFrame& a, const TFrame& b) {
  return a.*Slot == b.*Slot;
}

// A part drawn from some of a slot's scene: the same when both frames lack the scene, or both have
// it and `same` says so.
template <auto Slot, auto Same>
bool SameOfScene(const TFrame& a, const TFrame& b) {
  const auto& x = a.*Slot;
  const auto& y = b.*Slot;
  return x.has_value() == y.has_value() && (!x || Same(*x, *y));
}

template <auto Slot>
std::optional<TShape> ScreenShape(const TFrame& frame) {
  if (!(frame.*Slot)) return std::nullopt;
  TShape shape;
  shape.Add(ScreenRect);
  return shape;
}

TRect StatusHalf(const TStatusScene& status, int32_t left, int32_t right) {
  return {left, status.InCamp ? CampStatusPanelTop : StatusPanelTop, right, ScreenHeight};
}

constexpr std::array Parts = std::to_array<TPart>({
    // The title screen.
    {ScreenShape<&TFrame::Title>, SameScene<&TFrame::Title>, nullptr,
     [](const TPaintJob& job) { DrawTitleScreen(job.Canvas, job.Pictures, *job.Frame.Title); }},
    // The formation's one framed box over the whole screen.
    {ScreenShape<&TFrame::ScreenBox>, SameScene<&TFrame::ScreenBox>, nullptr,
     [](const TPaintJob& job) { DrawFramedBox(job.Canvas, ScreenRect); }},
    // The corridor view.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Corridor) return std::nullopt;
       TShape shape;
       // Where later parts cover the spill, the view is painted inside its square alone.
       if (CorridorSpillCovered(frame)) {
         shape.Add(CorridorViewRect);
       } else {
         shape.Add(CorridorReach);
         shape.Whole = false;
       }
       return shape;
     },
     SameScene<&TFrame::Corridor>, nullptr,
     [](const TPaintJob& job) {
       if (CorridorSpillCovered(job.Frame)) {
         // What the later parts put there stands, whether they are painted now or not.
         TCorridorSpill spill;
         spill.Save(job.Canvas);
         DrawCorridorView(job.Canvas, *job.Frame.Corridor);
         spill.Restore(job.Canvas);
       } else {
         DrawCorridorView(job.Canvas, *job.Frame.Corridor);
       }
     },
     true},
    // The enemies, in the right-hand box.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Enemies) return std::nullopt;
       TShape shape;
       const TEnemyPanelShape panel = EnemyPanelShape(*frame.Enemies);
       for (std::size_t i = 0; i < panel.Count; ++i) shape.Add(panel.Rects[i]);
       shape.Whole = panel.Whole;
       return shape;
     },
     SameScene<&TFrame::Enemies>, nullptr,
     [](const TPaintJob& job) { DrawEnemyPanel(job.Canvas, *job.Frame.Enemies); }, true},
    // The position panel's lines; the compass is a part of its own.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Position) return std::nullopt;
       TShape shape;
       shape.Add(PositionTextRect);
       return shape;
     },
     SameOfScene<&TFrame::Position,
                 [](const TPositionScene& a, const TPositionScene& b) {
                   TPositionText text = a.Text;
                   text.Facing = b.Text.Facing;
                   return text == b.Text;
                 }>,
     [](const TFrame& now, const TFrame& before) -> std::optional<TRect> {
       if (!before.Position || !now.Position) return std::nullopt;
       return PositionTextBand(now.Position->Text, before.Position->Text);
     },
     [](const TPaintJob& job) { DrawPositionText(job.Canvas, job.Frame.Position->Text); }, true},
    // The compass.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Position) return std::nullopt;
       TShape shape;
       const TCompassShape compass = CompassShape(frame.Position->Text.Facing);
       for (std::size_t i = 0; i < compass.Count; ++i) shape.Add(compass.Rects[i]);
       return shape;
     },
     SameOfScene<&TFrame::Position,
                 [](const TPositionScene& a, const TPositionScene& b) {
                   return a.Text.Facing == b.Text.Facing;
                 }>,
     nullptr,
     [](const TPaintJob& job) { DrawCompass(job.Canvas, job.Frame.Position->Text.Facing); }, true},
    // The floor map.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Position) return std::nullopt;
       TShape shape;
       shape.Add(MapRect);
       return shape;
     },
     SameOfScene<&TFrame::Position,
                 [](const TPositionScene& a, const TPositionScene& b) { return a.Map == b.Map; }>,
     nullptr,
     [](const TPaintJob& job) {
       // A map that only changed itself, over its own picture, needs only its changed cells.
       if (!job.Reached && job.Before && job.Before->Position) {
         DrawFloorMapChanges(job.Canvas, job.Before->Position->Map, job.Frame.Position->Map);
       } else {
         DrawFloorMap(job.Canvas, job.Frame.Position->Map);
       }
     },
     true},
    // The status panel's members; the menu beside them is a part of its own.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Status) return std::nullopt;
       TShape shape;
       shape.Add(StatusHalf(*frame.Status, 0, MenuBoxLeft));
       return shape;
     },
     SameOfScene<&TFrame::Status,
                 [](const TStatusScene& a, const TStatusScene& b) {
                   return a.Members == b.Members && a.InCamp == b.InCamp &&
                          a.Language == b.Language;
                 }>,
     [](const TFrame& now, const TFrame& before) -> std::optional<TRect> {
       if (!before.Status || !now.Status) return std::nullopt;
       return StatusMembersBand(*now.Status, *before.Status);
     },
     [](const TPaintJob& job) { DrawStatusMembers(job.Canvas, *job.Frame.Status); }, false, true},
    // The status panel's menu and Morale.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Status) return std::nullopt;
       TShape shape;
       shape.Add(StatusHalf(*frame.Status, MenuBoxLeft, ScreenWidth));
       return shape;
     },
     SameOfScene<&TFrame::Status,
                 [](const TStatusScene& a, const TStatusScene& b) {
                   return a.InCamp == b.InCamp && a.ShowMenu == b.ShowMenu &&
                          a.Motivation == b.Motivation && a.Language == b.Language;
                 }>,
     [](const TFrame& now, const TFrame& before) -> std::optional<TRect> {
       if (!before.Status || !now.Status) return std::nullopt;
       return StatusMenuBand(*now.Status, *before.Status);
     },
     [](const TPaintJob& job) { DrawStatusMenu(job.Canvas, *job.Frame.Status); }},
    // The message window, at the corner its slot names.
    {[](const TFrame& frame) -> std::optional<TShape> {
       if (!frame.Message || !MessageSlotShown(frame.Message->Slot)) return std::nullopt;
       const TMessageScene& message = *frame.Message;
       const TPoint corner = MessageSlotCorner(message.Slot);
       TShape shape;
       shape.Add({corner.X, corner.Y, corner.X + MessageImageWidth,
                  corner.Y + MessageImageHeight(message.Request.LineCount)});
       return shape;
     },
     SameScene<&TFrame::Message>, nullptr,
     [](const TPaintJob& job) {
       const TMessageScene& message = *job.Frame.Message;
       RenderMessageWindow(job.MessageImage, message.Lines, message.Request.LineCount,
                           message.Request.Centred);
       CopyMessageWindow(job.Canvas, job.MessageImage, message.Slot);
     }},
});
constexpr std::size_t PartCount = Parts.size();

}  // namespace

void TFramePainter::Paint(TFrame&& frame) {
  // Most ticks show what the surface shows already.
  if (Painted && *Painted == frame) return;
  // Every part paints only inside its shape and the same pixels whatever lies under it, so a
  // frame equal to the one on the surface needs no painting, and a pixel that no changed part
  // reaches already shows what painting the whole frame gives it. A changed part is painted
  // with every later part it reaches; what it wrote last time is painted over from below too,
  // unless its new picture covers all of it.
  std::array<std::optional<TShape>, PartCount> shapes{};
  std::array<bool, PartCount> changed{};
  TDirty dirty;
  for (std::size_t i = 0; i < PartCount; ++i) {
    const TPart& part = Parts[i];
    shapes[i] = part.Shape(frame);
    if (Painted && part.Same(*Painted, frame)) continue;
    changed[i] = true;
    if (!Painted) continue;
    const std::optional<TShape> before = part.Shape(*Painted);
    if (before && !(shapes[i] && Covers(*shapes[i], *before))) dirty.Add(*before);
  }

  TCanvas& canvas = Surface.Canvas();
  canvas.ResetFont();
  const TFrame* before = Painted ? &*Painted : nullptr;
  for (std::size_t i = 0; i < PartCount; ++i) {
    if (!shapes[i]) continue;
    const TPart& part = Parts[i];
    const TShape reach = dirty.Reach(*shapes[i]);
    const bool reached = reach.Count > 0;
    if (!changed[i] && !reached) continue;
    const TPaintJob job{canvas, frame, before, reached, Pictures, MessageImage};
    if (changed[i]) {
      // A box of lines of which only some changed, over its own picture, needs only those.
      if (const std::optional<TRect> band =
              reached || !before || !part.Band ? std::nullopt : part.Band(frame, *before)) {
        canvas.SetClip(*band);
        part.Paint(job);
        canvas.ResetClip();
        dirty.Add(*band);
        Surface.NoteDrawn(*band);
        continue;
      }
      if (part.KeepsWhatItCovers) Covered.Keep(canvas, frame, Painted);
      part.Paint(job);
      dirty.Add(*shapes[i]);
      for (std::size_t r = 0; r < shapes[i]->Count; ++r) Surface.NoteDrawn(shapes[i]->Rects[r]);
      continue;
    }
    // A part painted over only where others changed needs painting there alone: inside a clip
    // its pixels are those of painting it whole. Reached all over, it is painted whole at once,
    // unless some of it may be put back from under the camp panel.
    if (reach.Count > 1 && Covers(reach, *shapes[i]) &&
        !(part.UnderCampPanel && Covered.Holds(frame))) {
      part.Paint(job);
      for (std::size_t r = 0; r < reach.Count; ++r) {
        dirty.Add(reach.Rects[r]);
        Surface.NoteDrawn(reach.Rects[r]);
      }
      continue;
    }
    for (std::size_t r = 0; r < reach.Count; ++r) {
      if (!part.UnderCampPanel || !Covered.Restore(canvas, frame, reach.Rects[r])) {
        canvas.SetClip(reach.Rects[r]);
        part.Paint(job);
        canvas.ResetClip();
      }
      dirty.Add(reach.Rects[r]);
      Surface.NoteDrawn(reach.Rects[r]);
    }
  }
  Painted = std::move(frame);
}

TFramePainter::TFramePainter(TSurface& surface, const TPictureList& pictures)
    : Surface(surface), Pictures(pictures) {
  MessageImage.SetSize(MessageImageWidth, MessageImageStartHeight);
  MessageImage.ResetFont();
}

void TFramePainter::PaintWhole(TFrame&& frame) {
  Painted.reset();
  Paint(std::move(frame));
}

void TFramePainter::Take(TFrame&& frame) {
  if (PaintEachFrame) {
    PaintNow(std::move(frame));
    return;
  }
  if (CoversScreen(frame)) KeptFrames.clear();
  KeptFrames.push_back(std::move(frame));
  // A long run of frames that never cover the screen is painted rather than hoarded.
  if (KeptFrames.size() >= MaxKeptFrames) PaintKept();
}

void TFramePainter::PaintKept() {
  for (TFrame& frame : KeptFrames) PaintNow(std::move(frame));
  KeptFrames.clear();
}

void TFramePainter::PaintNow(TFrame&& frame) {
  if (PaintWholeFrames) {
    PaintWhole(std::move(frame));
  } else {
    Paint(std::move(frame));
  }
}

}  // namespace quorvanel
