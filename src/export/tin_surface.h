// The terrain model as the document's Surfaces element: one TIN surface of points and faces.
#pragma once

#include "ncz/terrain_model.h"

namespace velkor {

struct SurfaceFacts;
class LandXmlWriter;

// The Surfaces element for the model's points and faces. A document held in memory grows once to
// hold it: a million-point model goes straight into the document.
void WriteTinSurface(const TerrainModel& model, LandXmlWriter& xml);

// The model's counts, its faces that lost a corner or repeat one, and the extent of its points.
SurfaceFacts MeasureSurface(const TerrainModel& model);

}  // namespace velkor
