// The terrain model as the document's Surfaces element: one TIN surface of points and faces.
#pragma once

#include <string>

#include "ncz/terrain_model.h"

namespace velkor {

class LandXmlWriter;

// The Surfaces element for the model's points and faces. A document held in memory grows once to
// hold it: a million-point model goes straight into the document.
void WriteTinSurface(const TerrainModel& model, const std::string& name, const std::string& desc, LandXmlWriter& xml);

}  // namespace velkor
