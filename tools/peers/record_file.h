// Files of DF records for the data-fusion peer: the records' 272-byte images
// one after the other, exactly as they travel on the link.
#ifndef RECORD_FILE_H
#define RECORD_FILE_H

#include <string>
#include <vector>

#include "DF_utils.h"

namespace peers {

// Reads every record of the file. On failure (no such file, or a length
// that is not a whole number of records) returns false and says why in
// `error`, leaving `records` empty.
bool read_record_file(const std::string& path, std::vector<FACE::DF2navpanel_message_s>& records,
                      std::string& error);

// Writes the records to the file, replacing it; false with `error` on failure.
bool write_record_file(const std::string& path,
                       const std::vector<FACE::DF2navpanel_message_s>& records, std::string& error);

}  // namespace peers

#endif
