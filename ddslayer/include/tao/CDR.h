#ifndef DDSLAYER_TAO_CDR_H
#define DDSLAYER_TAO_CDR_H

#include <ace/CDR_Stream.h>

/// The stream objects are marshalled into; local objects write nothing.
class TAO_OutputCDR : public ACE_OutputCDR {
 public:
  using ACE_OutputCDR::ACE_OutputCDR;
};

#endif
