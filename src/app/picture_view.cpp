/*
 * Draws a Picture's triangles, lines, areas, marks, labels and note into a pixmap at the current
 * scale and centre, then paints that pixmap moved and stretched onto the view, with an overlay
 * drawn fresh on every paint. Fit and ShowPlace set scale_ and centre_, and the wheel, dragging
 * and resizing change them. ToView and ToWorld convert between world units and pixels using those
 * two values and the picture's vertical exaggeration. The cache is dropped whenever it would show
 * stale or missing parts, but during a wheel zoom the settle_ timer holds the new render back
 * until the wheel rests.
 */
#include "app/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVector>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/message_catalogue.h"

namespace velkor::app {
namespace {

// Cut and Fill have no outline because Render fills them as areas with a brush; the final return
// only covers a value outside the listed cases.
QPen PenFor(Stroke stroke) {
  switch (stroke) {
    case Stroke::Line:
      return QPen(QColor(32, 32, 32), 2);
    case Stroke::Arc:
      return QPen(QColor(31, 95, 191), 2);
    case Stroke::Spiral:
      return QPen(QColor(208, 112, 0), 2);
    case Stroke::SlopePlan:
      return QPen(QColor(42, 138, 42), 1);
    case Stroke::Outline:
      return QPen(QColor(144, 144, 144), 1, Qt::DashLine);
    case Stroke::Tick:
    case Stroke::Axis:
      return QPen(QColor(64, 64, 64), 1);
    case Stroke::Grid:
      return QPen(QColor(228, 228, 228), 1);
    case Stroke::GradeLine:
      return QPen(QColor(160, 160, 160), 1, Qt::DashLine);
    case Stroke::Design:
      return QPen(QColor(31, 95, 191), 2);
    case Stroke::Ground:
      return QPen(QColor(122, 90, 48), 1.5);
    case Stroke::Cut:
    case Stroke::Fill:
      return QPen(Qt::NoPen);
  }
  return QPen(Qt::black);
}

constexpr double kPad = 10;  // pixels kept clear round a fitted picture

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  // The pointer's place is shown as it moves, pressed or not.
  setMouseTracking(true);
  // Single-shot: each wheel turn restarts it, so the timeout comes 150 ms after the last turn and
  // forces a fresh render.
  settle_.setSingleShot(true);
  settle_.setInterval(150);
  connect(&settle_, &QTimer::timeout, this, [this] {
    cache_ = QPixmap();
    update();
  });
}

void PictureView::SetPicture(Picture picture, const QString& emptyText) {
  picture_ = std::move(picture);
  emptyText_ = emptyText;
  // A new picture drops the ringed place and the stale pointer text.
  place_.reset();
  pointerText_.clear();
  Fit();
}

void PictureView::Fit() {
  cache_ = QPixmap();
  // Once fitted, every resize fits again until the user zooms or pans.
  followSize_ = true;
  if (picture_.empty) {
    update();
    return;
  }
  const QFontMetrics metrics(font());
  // The note's line stays clear of the picture.
  const double above = picture_.note.empty() ? 0 : metrics.height() + 4;
  const PictureFrame frame =
      FitFrame(picture_, std::max(width(), 1), std::max(height() - above, 1.0), kPad, [&](const std::string& text) {
        return std::pair{metrics.horizontalAdvance(QString::fromStdString(text)) + 6.0, double(metrics.height())};
      });
  scale_ = frame.scale;
  // Raising the centre by half the note band moves the picture down below the note: with above 20,
  // scale 2 and exaggeration 1, the centre rises 5 units and the picture moves 10 pixels down.
  centre_ = {frame.centre.e, frame.centre.n + above / 2 / (frame.scale * picture_.verticalExaggeration)};
  update();
}

void PictureView::ShowPlace(PlanePoint at) {
  if (picture_.empty) return;
  place_ = at;
  // Closer in, so that the place stands out: a tenth of the picture across, or as close as the user
  // has come already.
  const double across = std::max(picture_.high.e - picture_.low.e, 1.0) / 10;
  // For a picture 2000 units wide, across is 200, so an 800-pixel view zooms to at least 4 pixels
  // per unit.
  scale_ = std::max(scale_, std::max(width(), 1) / across);
  centre_ = at;
  // A resize now keeps the place centred instead of fitting the whole picture again.
  followSize_ = false;
  cache_ = QPixmap();
  update();
}

QPointF PictureView::ToView(PlanePoint p) const {
  return {width() / 2.0 + (p.e - centre_.e) * scale_,
          height() / 2.0 - (p.n - centre_.n) * scale_ * picture_.verticalExaggeration};
}

PlanePoint PictureView::ToWorld(QPointF p) const {
  return {centre_.e + (p.x() - width() / 2.0) / scale_,
          centre_.n - (p.y() - height() / 2.0) / (scale_ * picture_.verticalExaggeration)};
}

void PictureView::Render() {
  cache_ = QPixmap(size() * devicePixelRatioF());
  cache_.setDevicePixelRatio(devicePixelRatioF());
  cache_.fill(Qt::white);
  // The scale and centre used for this render let paintEvent lay the pixmap onto a view that has
  // since moved or zoomed.
  cacheCentre_ = centre_;
  cacheScale_ = scale_;
  QPainter p(&cache_);
  p.setRenderHint(QPainter::Antialiasing);
  if (!picture_.triangles.empty()) {
    // Faint edges, drawn as one batch of lines without smoothing: the quickest way through many.
    QVector<QLineF> edges;
    // Three points make three edges, so the point count is exactly the number of lines.
    edges.reserve(static_cast<int>(picture_.triangles.size()));
    // A trailing group of fewer than three points is skipped.
    for (std::size_t i = 0; i + 2 < picture_.triangles.size(); i += 3) {
      const QPointF a = ToView(picture_.triangles[i]), b = ToView(picture_.triangles[i + 1]),
                    c = ToView(picture_.triangles[i + 2]);
      edges << QLineF(a, b) << QLineF(b, c) << QLineF(c, a);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 gives a one-pixel cosmetic pen at any scale.
    p.setPen(QPen(QColor(214, 206, 184), 0));
    p.drawLines(edges);
    p.setRenderHint(QPainter::Antialiasing);
  }
  p.setBrush(Qt::NoBrush);
  for (const Polyline& line : picture_.lines) {
    p.setPen(PenFor(line.stroke));
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(line.points.size()));
    for (PlanePoint q : line.points) polygon << ToView(q);
    if (IsArea(line.stroke)) {
      // Area strokes are half-transparent filled polygons; the brush is cleared afterwards so
      // later polylines are not filled.
      p.setBrush(line.stroke == Stroke::Cut ? QColor(224, 176, 144, 153) : QColor(144, 192, 144, 153));
      p.drawPolygon(polygon);
      p.setBrush(Qt::NoBrush);
      continue;
    }
    p.drawPolyline(polygon);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(192, 48, 48));
  for (PlanePoint m : picture_.marks) p.drawEllipse(ToView(m), 3, 3);
  p.setPen(QColor(48, 48, 48));
  const QFontMetrics metrics(font());
  // Labels that would run into one drawn before them are left out at this scale.
  std::vector<QRectF> taken;
  for (const Label& label : picture_.labels) {
    const QString text = QString::fromStdString(label.text);
    const QPointF at = ToView(label.at);
    const PixelBox fits = LabelBox(label, at.x(), at.y(), metrics.horizontalAdvance(text) + 6.0, metrics.height());
    const QRectF box(fits.left, fits.top, fits.width, fits.height);
    // Earlier labels win, so the order of picture_.labels decides which ones stay; the 3-pixel
    // offset centres the text in its 6-pixel margin.
    if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(box); })) continue;
    taken.push_back(box);
    p.drawText(QPointF(box.left() + 3, box.top() + metrics.ascent()), text);
  }
  if (!picture_.note.empty()) {
    // Qualified because the member Render would otherwise hide the catalogue's Render.
    p.drawText(QPointF(8, 8 + metrics.ascent()), QString::fromStdString(velkor::Render(picture_.note)));
  }
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.empty) {
    p.setPen(QColor(96, 96, 96));
    p.drawText(rect(), Qt::AlignCenter, emptyText_);
    return;
  }
  // While panning, the picture drawn at this scale only moves; while the wheel turns, it is scaled,
  // and drawn anew when the wheel rests.
  const bool zooming = settle_.isActive() && !cache_.isNull();
  // A change of centre alone never re-renders; only a missing cache, a new scale or a new size or
  // pixel ratio does.
  if (!zooming && (cache_.isNull() || cacheScale_ != scale_ || cache_.size() != size() * devicePixelRatioF())) {
    Render();
  }
  p.fillRect(rect(), Qt::white);
  // With the cache made at scale 2 and the view now at scale 3, k is 1.5 and the pixmap is drawn
  // 1.5 times the widget's size.
  const double k = scale_ / cacheScale_;
  // This is where the cached view's centre falls now, and the stretched pixmap is centred on it.
  const QPointF centre = ToView(cacheCentre_);
  const QSizeF drawn(width() * k, height() * k);
  p.drawPixmap(QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), cache_,
               QRectF(QPointF(0, 0), cache_.size()));
  DrawOverlay(p);
}

void PictureView::DrawOverlay(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  if (place_) {
    const QPointF at = ToView(*place_);
    p.setPen(QPen(QColor(220, 30, 30), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 12, 12);
    p.drawLine(at - QPointF(18, 0), at - QPointF(6, 0));
    p.drawLine(at + QPointF(6, 0), at + QPointF(18, 0));
    p.drawLine(at - QPointF(0, 18), at - QPointF(0, 6));
    p.drawLine(at + QPointF(0, 6), at + QPointF(0, 18));
  }
  const QColor ink(48, 48, 48);
  if (picture_.kind == PictureKind::Plan) {
    // The scale bar in the lower left corner, at most a fifth of the view across.
    const ScaleBar bar = ScaleBarFor(scale_, width() / 5.0);
    const double left = 12, base = height() - 14;
    p.setPen(QPen(ink, 1.5));
    p.drawPolyline(QPolygonF{{left, base - 5}, {left, base}, {left + bar.pixels, base}, {left + bar.pixels, base - 5}});
    p.drawText(QPointF(left + bar.pixels + 5, base), QString::fromStdString(bar.text));
    // The north arrow in the upper right corner: the picture's up is grid north.
    const QPointF tip(width() - 24.0, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF{tip, tip + QPointF(-7, 24), tip + QPointF(0, 18), tip + QPointF(7, 24)});
    p.setPen(ink);
    const QString north = QStringLiteral("K");
    p.drawText(QPointF(tip.x() - metrics.horizontalAdvance(north) / 2.0, tip.y() + 26 + metrics.ascent()), north);
  }
  if (!pointerText_.isEmpty()) {
    // A box in the lower right corner, 5 pixels wider than the text on each side and 6 pixels
    // clear of the edge.
    const QRectF box(width() - metrics.horizontalAdvance(pointerText_) - 16, height() - metrics.height() - 10,
                     metrics.horizontalAdvance(pointerText_) + 10, metrics.height() + 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(box);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, pointerText_);
  }
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The old pixmap has the wrong size, whether or not the view fits again.
  cache_ = QPixmap();
  if (followSize_) Fit();
}

void PictureView::wheelEvent(QWheelEvent* event) {
  if (picture_.empty) return;
  const QPointF at = event->position();
  const PlanePoint before = ToWorld(at);
  // One notch of 120 gives a factor of about 1.197, roughly 20% closer; a notch of minus 120 gives
  // about 0.835.
  const double factor = std::pow(1.0015, event->angleDelta().y());
  scale_ = std::clamp(scale_ * factor, 1e-6, 1e6);
  followSize_ = false;
  // The point under the pointer stays where it is.
  const PlanePoint after = ToWorld(at);
  // Moving the centre by the drift of the world point under the pointer keeps that point fixed on
  // screen.
  centre_ = {centre_.e + before.e - after.e, centre_.n + before.n - after.n};
  settle_.start();
  update();
  event->accept();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  followSize_ = false;
  dragFrom_ = event->pos();
  dragCentre_ = centre_;
  setCursor(Qt::ClosedHandCursor);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (!picture_.empty) {
    // The corner text follows the pointer whether or not a button is held.
    pointerText_ = QString::fromStdString(PointerText(picture_.kind, ToWorld(event->position())));
    update();
  }
  if (!dragging_) return;
  const QPoint moved = event->pos() - dragFrom_;
  // Dragging 40 pixels right at scale 2 moves the centre 20 units west, so the picture follows the
  // pointer; dragging down raises the centre.
  centre_ = {dragCentre_.e - moved.x() / scale_, dragCentre_.n + moved.y() / (scale_ * picture_.verticalExaggeration)};
  update();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  unsetCursor();
  // What the pan brought into view is drawn now.
  cache_ = QPixmap();
  update();
}

// A double-click also returns the view to fitting itself on every resize.
void PictureView::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

void PictureView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // The corner text is cleared so pointerText() stays empty while the pointer is outside the view.
  pointerText_.clear();
  update();
}

}  // namespace velkor::app
