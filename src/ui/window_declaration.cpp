/*
 * Declares every control of the window as a static list in parent-before-child order, then builds
 * the widget tree from it. MakeDeclaration adds the window, its hidden components, the main panel
 * and its parts, the tip box and the search window. WindowDeclaration builds that list once and
 * hands out a view of it. BuildWindow copies each declaration into a Control, resolves its parent
 * by name among those already added, and finally installs the tray menu.
 */
#include "ui/window_declaration.h"

#include <string>
#include <vector>
#include <utility>

#include "core/text/text.h"
#include "ui/window_declaration_list.h"

namespace quillo {
namespace declaration {
namespace {

using K = ControlKind;

// Every top-level part is declared with this name as parent, so it must stay the first entry.
constexpr const char* kWindow = "MainWindow";
constexpr const char* kMain = "外形框_主窗口";

// Timers, the archive, the balloon tip and the file dialog own no pixels of their own; they are
// parked in a row below the main panel, never shown.
void DeclareComponents(DeclarationList& list) {
  // Each entry is one hidden control; period is in ms, and 0 leaves a timer stopped.
  struct Component {
    const char* name;
    ControlKind kind;
    int period;
  };
  static constexpr Component kComponents[] = {
      {"ZIP压缩1", K::kZip, 0},
      {"时钟_关闭状态", K::kTimer, 0},
      {"时钟_总在最前", K::kTimer, 15000},
      {"时钟_启动任务", K::kTimer, 1000},
      {"时钟_吸附聊天窗口", K::kTimer, 0},
      {"时钟_靠边隐藏", K::kTimer, 0},
      {"时钟_提示信息", K::kTimer, 0},
      {"气球提示框_文本提示", K::kBalloon, 0},
      {"通用对话框1", K::kDialog, 0},
      {"时钟_跟随文件", K::kTimer, 600000},
  };
  // Ten components are placed 32 apart at left 4, 36, … 292, each 28 square, at y 788, just below
  // the 784-high main panel.
  int left = 4;
  for (const Component& component : kComponents) {
    list.Add({.name = component.name, .kind = component.kind, .parent = kWindow,
              .place = {left, 788, 28, 28}, .visible = false, .period = component.period});
    left += 32;
  }
}

void DeclareTipBox(DeclarationList& list) {
  // The box's starting fill matches kTipOkColor; TipBox recolours it on each tip.
  constexpr const char* kBox = "外形框_提示信息";
  list.Add({.name = kBox, .kind = K::kPanel, .parent = kWindow, .place = {0, 821, 304, 101},
            .visible = false, .fill = 0xFF8800, .border = 0x000000});
  // The countdown label sits in the box's top-right corner; its caption is replaced by the seconds
  // left when a tip shows.
  list.Add({.name = "透明标签_提示信息倒计时", .kind = K::kTransparentLabel, .parent = kBox,
            .place = {284, 2, 16, 11}, .caption = "3"});
  list.Add({.name = "透明标签_提示信息", .kind = K::kTransparentLabel, .parent = kBox,
            .place = {4, 56, 293, 41}, .caption = "提示信息框", .text = 0x00FFFF, .fontHeight = 24});
  list.Add({.name = "透明标签_Okno", .kind = K::kTransparentLabel, .parent = kBox,
            .place = {112, 1, 77, 48}, .caption = "OK", .text = 0x00FFFF, .fontHeight = 61,
            .bold = true});
}

void DeclareTitleBar(DeclarationList& list) {
  // The display name; placement shows it.
  list.Add({.name = "标签_软件名", .kind = K::kLabel, .parent = kMain, .place = {48, 5, 130, 20}});

  // The mode button spans x 218 to 258, and the minimize button starts right where it ends.
  list.Add({.name = "超级按钮_状态", .kind = K::kButton, .parent = kMain, .place = {218, 0, 40, 30},
            .caption = "悬浮", .tooltip = "运行方式", .tag = 301});
  list.Add({.name = "超级按钮_最小化", .kind = K::kButton, .parent = kMain,
            .place = {258, 0, 46, 30}, .caption = "×", .tag = 273});

  // The run-mode chooser opens over the mode button.
  constexpr const char* kModes = "外形框_状态";
  // The chooser spans x 134 to 258, so it covers the mode button and ends at the minimize button.
  list.Add({.name = kModes, .kind = K::kPanel, .parent = kMain, .place = {134, -1, 124, 31},
            .visible = false});
  list.Add({.name = "超级按钮_吸附", .kind = K::kButton, .parent = kModes, .place = {1, 2, 40, 28},
            .caption = "吸附", .tooltip = "吸附窗口", .tag = 363});
  list.Add({.name = "超级按钮_收缩", .kind = K::kButton, .parent = kModes, .place = {42, 2, 40, 28},
            .caption = "收缩", .tooltip = "靠边隐藏", .tag = 364});
  list.Add({.name = "超级按钮_悬浮", .kind = K::kButton, .parent = kModes, .place = {83, 2, 40, 28},
            .caption = "悬浮", .tooltip = "悬浮", .tag = 365});
}

void DeclareTopButtons(DeclarationList& list) {
  struct TopButton {
    const char* name;
    const char* caption;
    int tag;
    bool visible;
  };
  // A group's button shows only once its group is enabled at start-up.
  static constexpr TopButton kButtons[] = {
      {"超级按钮_聊一", "聊 天", 302, false}, {"超级按钮_聊二", "发 帖", 303, false},
      {"超级按钮_聊三", "钉 钉", 304, false}, {"超级按钮_表情", "表 情", 305, true},
      {"超级按钮_设置", "设 置", 323, true},
  };
  // Five buttons 46 wide, 48 apart, at left 4, 52, 100, 148 and 196, leave a 2-unit gap between
  // each.
  int left = 4;
  for (const TopButton& button : kButtons) {
    list.Add({.name = button.name, .kind = K::kButton, .parent = kMain,
              .place = {left, 36, 46, 28}, .caption = button.caption, .tag = button.tag,
              .visible = button.visible});
    left += 48;
  }
  // The highlight laid over the current top button.
  list.Add({.name = "标签_选中项", .kind = K::kLabel, .parent = kMain, .place = {22, 36, 46, 28},
            .caption = "聊 天"});
}

void DeclarePages(DeclarationList& list) {
  constexpr const char* kTabs = "选择夹1";
  list.Add({.name = kTabs, .kind = K::kTabs, .parent = kMain, .place = {1, 64, 302, 704}});
  // Page 0 stays empty. The lists overhang their page so that their scroll bar is cut off.
  list.Add({.name = "GroupList1", .kind = K::kList, .parent = kTabs, .page = 1,
            .place = {-5, 0, 360, 648}});
  list.Add({.name = "GroupList2", .kind = K::kList, .parent = kTabs, .page = 2,
            .place = {-5, 0, 360, 648}});
  list.Add({.name = "GroupList3", .kind = K::kList, .parent = kTabs, .page = 3,
            .place = {-5, 0, 360, 648}});
  list.Add({.name = "外形框2", .kind = K::kPanel, .parent = kTabs, .page = 4,
            .place = {0, 0, 302, 648}});
  // Each page's content is declared right after its panel, so that panel is already known when its
  // children resolve their parent.
  DeclareEmoticonPanel(list);
  list.Add({.name = "外形框3", .kind = K::kPanel, .parent = kTabs, .page = 5,
            .place = {0, 0, 302, 648}});
  DeclareEntryEditor(list);
  list.Add({.name = "外形框5", .kind = K::kPanel, .parent = kTabs, .page = 6,
            .place = {0, 0, 302, 672}});
  DeclareSettings(list);
}

void DeclareRowBar(DeclarationList& list) {
  constexpr const char* kBar = "外形框_右键";
  list.Add({.name = kBar, .kind = K::kPanel, .parent = kMain, .place = {24, 288, 271, 28},
            .visible = false});
  struct RowButton {
    const char* name;
    const char* caption;
    const char* tooltip;
    int tag;
  };
  static constexpr RowButton kButtons[] = {
      {"超级按钮_贴入", "<", "只输入，不发送", 306}, {"超级按钮_上", "↑", "上移一行", 307},
      {"超级按钮_下", "↓", "下移一行", 308},         {"超级按钮_改", "〇", "修改", 309},
      {"超级按钮_删", "×", "删除", 279},
  };
  // Five buttons 23 wide, 24 apart, from left 150 to 246; the last ends at 269, inside the bar's
  // 271.
  int left = 150;
  for (const RowButton& button : kButtons) {
    list.Add({.name = button.name, .kind = K::kButton, .parent = kBar,
              .place = {left, 2, 23, 24}, .caption = button.caption, .tooltip = button.tooltip,
              .tag = button.tag});
    left += 24;
  }
}

void DeclareSideButtons(DeclarationList& list) {
  list.Add({.name = "超级按钮_查找", .kind = K::kButton, .parent = kMain,
            .place = {266, 569, 30, 30}, .caption = "查", .tooltip = "查找语录"});
  list.Add({.name = "超级按钮_妙语连珠", .kind = K::kButton, .parent = kMain,
            .place = {266, 605, 30, 30}, .caption = "连", .tag = 333});
  list.Add({.name = "超级按钮_清除内容", .kind = K::kButton, .parent = kMain,
            .place = {266, 640, 30, 30}, .caption = "Del", .tag = 310});
  list.Add({.name = "超级按钮_编辑", .kind = K::kButton, .parent = kMain,
            .place = {266, 675, 30, 30}, .caption = "＋", .tooltip = "新增语录", .tag = 311});
  // The thin grip along the bottom edge that changes the window's height.
  list.Add({.name = "图形按钮1", .kind = K::kPictureButton, .parent = kMain,
            .place = {0, 775, 80, 8}});
}

// The window comes first so it gets id 0, which Widgets::Window returns; each later part follows
// its parent.
DeclarationList MakeDeclaration() {
  DeclarationList list;
  list.Add({.name = kWindow, .kind = K::kWindow, .place = {50, 50, 304, 950},
            .caption = "Quillo"});
  DeclareComponents(list);
  list.Add({.name = kMain, .kind = K::kPanel, .parent = kWindow, .place = {0, 0, 304, 784}});
  DeclareTitleBar(list);
  DeclareTopButtons(list);
  DeclarePages(list);
  DeclareRowBar(list);
  DeclareSideButtons(list);
  DeclareTipBox(list);  // after the main panel: it shows over it
  DeclareSearchWindow(list);
  return list;
}

}  // namespace
}  // namespace declaration

std::span<const ControlDecl> WindowDeclaration() {
  // The list is built once, on the first call; the span refers to this static, so it stays valid
  // for the rest of the program.
  static const declaration::DeclarationList list = declaration::MakeDeclaration();
  return list.Controls();
}

namespace {

std::vector<MenuItem> TrayMenu() {
  // Default items have empty captions, which show as separators; only the five named indices get
  // text.
  std::vector<MenuItem> menu(kTrayItemCount);  // separators but for the items named
  menu[kTrayFloat] = {"悬浮显示", true};
  menu[kTrayEdgeHide] = {"靠边隐藏", true};
  menu[kTrayAttach] = {"吸附窗口", true};
  menu[kTrayHelp] = {"使用说明"};
  menu[kTrayExit] = {"退出程序"};
  return menu;
}

}  // namespace

void BuildWindow(Widgets& widgets) {
  for (const ControlDecl& decl : WindowDeclaration()) {
    Control control;
    control.name = decl.name;
    control.kind = decl.kind;
    // A parent not yet added is not found, so the control becomes a top-level control; declaration
    // order is therefore part of the tree's shape.
    control.parent = decl.parent != nullptr ? widgets.Find(decl.parent) : kNoControl;
    control.page = decl.page;
    control.place = decl.place;
    control.caption = decl.caption;
    control.tooltip = decl.tooltip;
    control.tag = decl.tag;
    control.visible = decl.visible;
    control.period = decl.period;
    // Combo items are written as one string split at '|'; an empty string leaves no items.
    if (*decl.items != '\0') control.items = SplitAtAscii(decl.items, '|');
    control.fill = decl.fill;
    control.text = decl.text;
    control.border = decl.border;
    control.fontHeight = decl.fontHeight;
    control.bold = decl.bold;
    control.masked = decl.masked;
    // Controls get ids in declaration order.
    widgets.Add(std::move(control));
  }
  // The tray menu is installed after all controls, in one notice to the backend.
  widgets.SetTrayMenu(TrayMenu());
}

}  // namespace quillo
