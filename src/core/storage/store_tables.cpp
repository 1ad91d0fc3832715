// The field lists of the system's two tables.
#include "core/storage/record_store.h"

namespace quillo {

// Built on the first call and kept for the rest of the run, so callers may hold the returned
// reference; each entry gives a field's name, its type and a number that is 0 for the integer and
// byte fields.
const std::vector<FieldSpec>& PhraseTableFields() {
  static const std::vector<FieldSpec> fields = {
      {"失效", FieldType::kInt32, 0},
      {"功能", FieldType::kInt32, 0},
      {"注释", FieldType::kText, 60},
      {"语录", FieldType::kBytes, 0},
  };
  return fields;
}

// Built once in the same way as the phrase table's list.
const std::vector<FieldSpec>& EmoticonTableFields() {
  static const std::vector<FieldSpec> fields = {
      {"序号", FieldType::kInt32, 0},
      {"格式", FieldType::kText, 10},
      {"表情", FieldType::kBytes, 0},
  };
  return fields;
}

}  // namespace quillo
