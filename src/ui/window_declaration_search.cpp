// The search window: a small top-level window of its own with a thin frame and no title bar,
// hidden until the search opens, with the query above the list of what it finds.
#include "ui/window_declaration_list.h"

namespace quillo::declaration {

void DeclareSearchWindow(DeclarationList& list) {
  constexpr const char* kWindow = "SearchWindow";
  list.Add({.name = kWindow, .kind = ControlKind::kWindow, .place = {0, 0, 380, 302},
            .caption = "Quillo 查找", .visible = false});
  list.Add({.name = "编辑框_查找", .kind = ControlKind::kEdit, .parent = kWindow,
            .place = {6, 6, 366, 26}});
  list.Add({.name = "超级列表框_查找结果", .kind = ControlKind::kList, .parent = kWindow,
            .place = {0, 38, 378, 262}});
}

}  // namespace quillo::declaration
