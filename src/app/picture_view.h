// A plan or profile picture drawn with Qt's own painting: wheel zoom about the pointer, drag to pan,
// double-click to fit; the place under the pointer in the corner, and in the plan a scale bar and a
// north arrow. The picture is rendered once per scale into a cached pixmap, so panning a large
// surface only moves that pixmap.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "review/preview_pictures.h"

namespace velkor::app {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Shows `picture` fitted to the view; an empty picture shows `emptyText`.
  void SetPicture(Picture picture, const QString& emptyText);
  const Picture& picture() const { return picture_; }
  // Back to the whole picture.
  void Fit();
  // Brings `at` (world units) to the middle, closer in when the whole picture is shown, and rings it
  // until the next picture.
  void ShowPlace(PlanePoint at);
  std::optional<PlanePoint> place() const { return place_; }
  // What the corner says of the place under the pointer; empty while the pointer is outside.
  QString pointerText() const { return pointerText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // World (easting or chainage, northing or elevation) to widget pixels, and back.
  QPointF ToView(PlanePoint p) const;
  PlanePoint ToWorld(QPointF p) const;
  void Render();
  // What is drawn over the picture at every scale: the ringed place, the scale bar, the north arrow
  // and the pointer's place.
  void DrawOverlay(QPainter& p);

  Picture picture_;
  QString emptyText_;
  double scale_ = 1;   // pixels per world unit, horizontally
  PlanePoint centre_;  // the world point at the widget's centre
  QPixmap cache_;
  PlanePoint cacheCentre_;
  double cacheScale_ = 0;
  QTimer settle_;           // a zoom is drawn anew once the wheel rests; meanwhile the cache is scaled
  bool followSize_ = true;  // fitted anew on resizing until the user zooms or pans
  bool dragging_ = false;
  QPoint dragFrom_;
  PlanePoint dragCentre_;
  std::optional<PlanePoint> place_;
  QString pointerText_;
};

}  // namespace velkor::app
