// The station's sample records: the five that the guided flow shows from the station
// directory, and the groups of the diagnosis menu, each a folder with its records and
// their description lines. Everything is generated, so the shipped files can be
// rebuilt and checked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sample_record.h"

namespace samplegen {

struct SampleGroup {
  std::string title;   // shown in the diagnosis menu
  std::string folder;  // DOS 8.3 folder name under the station directory
};

const std::vector<SampleGroup>& sample_groups();
const std::vector<SampleSpec>& sample_specs();

// The line of a description file: the name blank-padded to 12 characters, a blank,
// the description (55 characters at most).
std::string description_line(const SampleSpec& spec);

// Every generated file by its path relative to the station directory ("/" separated):
// the records, "dia_menu.ini" and each group's "diagnost.ini". Text files have DOS line
// ends. The station directory's own "diagnost.ini" is not among them.
std::map<std::string, std::string> generate_sample_files();

}  // namespace samplegen
