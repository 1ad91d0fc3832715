// The emoticon panel and the entry editor, pages 4 and 5 of the main tab control.
#include <string>

#include "ui/window_declaration_list.h"

namespace quillo::declaration {
namespace {

using K = ControlKind;

// Joins the stem and the decimal number with no separator, so ("图片框_表情", 7) gives "图片框_表情7". The
// result is a temporary string, so each caller passes it through list.Keep before a ControlDecl,
// which holds only raw pointers, stores it.
std::string Numbered(const char* stem, int number) { return stem + std::to_string(number); }

}  // namespace

// Declares the controls of 外形框2 in this creation order: 42 small pictures, the label and edit
// button, 12 large pictures, then 12 hidden delete buttons. The delete buttons come last so that,
// as later siblings, they lie on top of the large pictures they cover.
void DeclareEmoticonPanel(DeclarationList& list) {
  constexpr const char* kPanel = "外形框2";
  // 42 small pictures, six to a row; the rows are not evenly spaced.
  static constexpr int kSmallRowTops[] = {5, 55, 115, 175, 225, 285, 335};
  for (int n = 1; n <= 42; ++n) {
    // Rows 0 to 6 index the seven entries of kSmallRowTops, so raising the count past 42 would
    // read past the array. For example, n = 13 gives row 2, column 0 and the place {2, 115, 48,
    // 48}.
    const int row = (n - 1) / 6;
    const int column = (n - 1) % 6;
    // The tag equals the picture's number: 1 to 42 here and 43 to 54 below, so the two sets share
    // no tag.
    list.Add({.name = list.Keep(Numbered("图片框_表情", n)), .kind = K::kPicture, .parent = kPanel,
              .place = {2 + 50 * column, kSmallRowTops[row], 48, 48}, .tag = n});
  }
  list.Add({.name = "标签4", .kind = K::kLabel, .parent = kPanel, .place = {37, 391, 200, 26},
            .caption = "以下12个图片可以自定义设置  → "});
  list.Add({.name = "超级按钮_自定义图片删除", .kind = K::kButton, .parent = kPanel,
            .place = {237, 391, 46, 26}, .caption = "编 辑", .tag = 312});
  // 12 large pictures the user can replace, four to a row.
  for (int n = 43; n <= 54; ++n) {
    // k runs from 0 to 11, with columns 75 pixels apart and rows 74 apart. For example, n = 50
    // gives k = 7, column 3, row 1 and the place {227, 498, 73, 72}.
    const int k = n - 43;
    list.Add({.name = list.Keep(Numbered("图片框_表情", n)), .kind = K::kPicture, .parent = kPanel,
              .place = {2 + 75 * (k % 4), 424 + 74 * (k / 4), 73, 72}, .tag = n});
  }
  // Delete button k lies over large picture 42 + k.
  static constexpr int kDeleteLefts[] = {23, 99, 174, 250};
  static constexpr int kDeleteTops[] = {446, 520, 594};
  // For k = 8 the lookups give left kDeleteLefts[3] = 250 and top kDeleteTops[1] = 520. That is a
  // 30-pixel square inside picture 50 at {227, 498, 73, 72}. Tags run from 351 to 362.
  for (int k = 1; k <= 12; ++k) {
    list.Add({.name = list.Keep(Numbered("超级按钮_叉", k)), .kind = K::kButton, .parent = kPanel,
              .place = {kDeleteLefts[(k - 1) % 4], kDeleteTops[(k - 1) / 4], 30, 30},
              .caption = "×", .tag = 350 + k, .visible = false});  // shown in edit mode
  }
}

// The first label's caption draws the 序号, 功能 and 注释 titles on its lines, and the combos and edits
// are placed beside them. The field panels come after the reply edit, so when shown they lie on
// top of it.
void DeclareEntryEditor(DeclarationList& list) {
  constexpr const char* kEditor = "外形框3";
  list.Add({.name = "标签_编辑", .kind = K::kLabel, .parent = kEditor, .place = {0, 0, 303, 88},
            .caption = "\r\n 序号：           功能：\r\n\r\n\r\n 注释："});
  list.Add({.name = "组合框_序号", .kind = K::kCombo, .parent = kEditor,
            .place = {52, 11, 58, 32}});
  list.Add({.name = "组合框_功能", .kind = K::kCombo, .parent = kEditor,
            .place = {185, 11, 110, 27},
            .items = "快回语录|发送文件|打开文件|打开网页|密码输入"});
  list.Add({.name = "编辑框_注释", .kind = K::kEdit, .parent = kEditor,
            .place = {49, 56, 210, 32}});
  // Placeholder text laid over the empty comment edit.
  list.Add({.name = "透明标签7", .kind = K::kTransparentLabel, .parent = kEditor,
            .place = {49, 57, 210, 32}, .caption = " 可空，会自动生成；可自定义；"});
  list.Add({.name = "超级按钮_生成", .kind = K::kButton, .parent = kEditor,
            .place = {259, 56, 40, 32}, .caption = "生成", .tag = 313});
  list.Add({.name = "编辑框_快回语录", .kind = K::kMultiLineEdit, .parent = kEditor,
            .place = {2, 103, 298, 419}});
  // The placeholders a reply may hold, under the reply edit (the window layout keeps it there).
  list.Add({.name = "标签_占位符", .kind = K::kLabel, .parent = kEditor, .place = {2, 525, 298, 20},
            .caption = "可插入 {对方|亲} {日期} {时间} {星期} {剪贴板}", .text = 0x606060});

  // One-line fields of the other entry kinds, over the reply edit; none is shown at first.
  constexpr const char* kFields = "外形框_功能";
  // Its place starts where the reply edit starts and reaches 544, past the edit's bottom at 522.
  // So when shown it also lies over most of 标签_占位符, which starts at 525.
  list.Add({.name = kFields, .kind = K::kPanel, .parent = kEditor, .place = {2, 103, 298, 441},
            .visible = false});
  // The three field panels share the place {3, 1, 290, 57}; if more than one were visible, the one
  // declared later would lie on top. Each panel is added before its children, which name it as
  // their parent by this exact string.
  list.Add({.name = "外形框_密码", .kind = K::kPanel, .parent = kFields,
            .place = {3, 1, 290, 57}, .visible = false});
  list.Add({.name = "透明标签6", .kind = K::kTransparentLabel, .parent = "外形框_密码",
            .place = {1, 10, 40, 32}, .caption = "密码："});
  list.Add({.name = "编辑框_密码", .kind = K::kEdit, .parent = "外形框_密码",
            .place = {44, 12, 187, 32}, .masked = true});
  list.Add({.name = "超级按钮_显示密码", .kind = K::kButton, .parent = "外形框_密码",
            .place = {231, 12, 55, 32}, .caption = "显示"});
  list.Add({.name = "外形框_网址", .kind = K::kPanel, .parent = kFields,
            .place = {3, 1, 290, 57}, .visible = false});
  list.Add({.name = "透明标签5", .kind = K::kTransparentLabel, .parent = "外形框_网址",
            .place = {1, 10, 40, 32}, .caption = "网址："});
  list.Add({.name = "编辑框_网址", .kind = K::kEdit, .parent = "外形框_网址",
            .place = {44, 12, 240, 32}});
  list.Add({.name = "外形框_路径", .kind = K::kPanel, .parent = kFields,
            .place = {3, 1, 290, 57}, .visible = false});
  list.Add({.name = "透明标签4", .kind = K::kTransparentLabel, .parent = "外形框_路径",
            .place = {1, 10, 40, 32}, .caption = "路径："});
  list.Add({.name = "编辑框_路径", .kind = K::kEdit, .parent = "外形框_路径",
            .place = {44, 11, 187, 32}});
  list.Add({.name = "超级按钮_浏览编辑", .kind = K::kButton, .parent = "外形框_路径",
            .place = {231, 11, 55, 32}, .caption = "浏览", .tag = 319});

  constexpr const char* kBar = "外形框9";
  // A bar of five buttons with tags 314 to 318 sits below the editor. 返回 at {158, 49, 139, 40}
  // spans from the left of 清空 to the right of 删除 (230 + 67 = 297).
  list.Add({.name = kBar, .kind = K::kPanel, .parent = kEditor, .place = {1, 551, 300, 92}});
  list.Add({.name = "超级按钮_新增", .kind = K::kButton, .parent = kBar,
            .place = {2, 2, 68, 87}, .caption = "新 增", .tag = 314});
  list.Add({.name = "超级按钮_保存", .kind = K::kButton, .parent = kBar,
            .place = {75, 2, 68, 87}, .caption = "保 存", .tag = 315});
  list.Add({.name = "超级按钮_清空", .kind = K::kButton, .parent = kBar,
            .place = {158, 2, 67, 40}, .caption = "清 空", .tag = 316});
  list.Add({.name = "超级按钮_删除", .kind = K::kButton, .parent = kBar,
            .place = {230, 2, 67, 40}, .caption = "删 除", .tag = 317});
  list.Add({.name = "超级按钮_返回", .kind = K::kButton, .parent = kBar,
            .place = {158, 49, 139, 40}, .caption = "返 回", .tag = 318});
}

}  // namespace quillo::declaration
