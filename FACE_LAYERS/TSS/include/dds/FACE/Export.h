#ifndef FACETSS_DDS_FACE_EXPORT_H
#define FACETSS_DDS_FACE_EXPORT_H

/// libfacetss is built with hidden visibility: only what is marked with
/// FACETSS_EXPORT is seen by the type libraries and the applications.
#define FACETSS_EXPORT __attribute__((visibility("default")))

#endif
