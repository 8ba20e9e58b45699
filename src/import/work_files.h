// The files a conversion keeps in its work folder, each named once. Every one is the folder's path
// followed by the bare name.
#pragma once

namespace velkor {

inline constexpr const char* kReportCopyFile = "tmp.cks";    // the report being converted, copied
inline constexpr const char* kRouteFile = "tmp.gec";         // the route as the import handed it over
inline constexpr const char* kSurfacePartFile = "tmpc.xml";  // a Surfaces block left there, if any
// GSI files earlier versions left in the work folder, removed at start.
inline constexpr const char* kAlignmentGsiFile = "aln.gsi";
inline constexpr const char* kProfileGsiFile = "prf.gsi";
inline constexpr const char* kSectionGsiFile = "crs.gsi";

}  // namespace velkor
