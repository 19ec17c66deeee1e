// Fuzz target: any bytes as a file given to vfrecord's check and export. Neither may
// crash; a file that check passes decodes into exactly the entries its count announces;
// any file of a whole header exports to JSON that imports back to the same bytes.
#include <cstdlib>
#include <string>

#include "export_csv.h"
#include "export_json.h"
#include "import_json.h"
#include "record_check.h"
#include "record_fields.h"
#include "require.h"
#include "show_record.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto fault = vfrecord::record_fault(bytes);
  const auto fields = vfrecord::decode_record(bytes);
  require(fields.has_value() == (size >= 24));
  if (!fields) return 0;
  if (!fault)
    require(fields->entries.size() * 3 == static_cast<std::size_t>(fields->value_count) && fields->rest.empty());
  require(!vfrecord::csv_rows("F.OP4", *fields).empty() || fields->entries.empty());
  require(!vfrecord::show_record("F.OP4", *fields).empty());
  std::string error;
  const auto back = vfrecord::record_from_json(vfrecord::json_record("F.OP4", *fields), error);
  require(back.has_value());
  require(vfrecord::encode_record(*back) == bytes);
  return 0;
}
