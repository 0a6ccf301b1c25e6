#ifndef DDSLAYER_DDS_DCPS_EXPORT_H
#define DDSLAYER_DDS_DCPS_EXPORT_H

/// libddslayer is built with hidden visibility: only what is marked with
/// DDSLAYER_EXPORT is seen by the type libraries, the FACE layer and the
/// programs. Mark a whole class when its type information crosses the
/// library boundary (dynamic_cast, typeid, exceptions, virtual calls).
#define DDSLAYER_EXPORT __attribute__((visibility("default")))

#endif
