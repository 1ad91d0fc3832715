// The settings panel, page 6 of the main tab control: three page buttons over a tab control
// with the chat settings, the program settings and the about-and-feedback page.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "ui/window_declaration_list.h"

namespace quillo::declaration {
namespace {

using K = ControlKind;

// Each settings page draws its row titles and rule lines as the caption of one background label,
// in lines of this pitch (a 12-pixel font).
constexpr int kLinePitch = 12;
// When used as a row title, it becomes a rule line across the background label on that row's
// caption line.
constexpr const char* kRule = "__________________________________________________";

// Only y picks the line; the text is appended as it is, so its leading spaces set its indent.
struct RowTitle {
  int y;  // in the page's coordinates: the title goes on the caption line that covers it
  const char* text;
};

// Integer division picks the caption line. With labelTop 1 and y 33, (33 - 1) / 12 = 2, the third
// line, whose top TitleTop gives as 1 + 2 * 12 = 25.
int TitleLine(int labelTop, int y) { return (y - labelTop) / kLinePitch; }

// The top of the caption line that covers `y`, for marks set beside a title.
int TitleTop(int labelTop, int y) { return labelTop + TitleLine(labelTop, y) * kLinePitch; }

// Titles in top-to-bottom order; one that would share a line with the previous goes below it.
std::string RowTitles(int labelTop, std::initializer_list<RowTitle> titles) {
  std::string caption;
  int line = 0;
  int firstFree = 0;
  for (const RowTitle& title : titles) {
    const int target = std::max(TitleLine(labelTop, title.y), firstFree);
    for (; line < target; ++line) caption += "\r\n";
    caption += title.text;
    // line is not advanced past the title itself. Setting firstFree to line + 1 puts the next
    // target at least one line further, so a break always comes before the next title.
    firstFree = line + 1;
  }
  return caption;
}

// Fills page 外形框1 with the background label first, so every control declared after it lies on top
// of it as a later sibling. Its caption comes from RowTitles and is kept in the list because that
// string is a temporary.
void DeclareChatSettings(DeclarationList& list) {
  constexpr const char* kPage = "外形框1";
  constexpr int kTop = 1;
  list.Add({.name = "标签_聊天设置", .kind = K::kLabel, .parent = kPage,
            .place = {0, kTop, 303, 426},
            .caption = list.Keep(RowTitles(kTop, {
                {33, "  启用分组：    命名"},
                {61, "      分组一"},
                {90, "      分组二"},
                {119, "      分组三"},
                {144, kRule},
                {169, "  妙语连珠："},
                {196, kRule},
                {219, "  快捷键语录："},
                {242, kRule},
                {266, "  发送方式："},
                {313, kRule},
                {330, "  聊天吸附："},
                {400, kRule},
            }))});

  // The phrase library shows each group's name and whether it is enabled; each group's row
  // ends in its CSV export, import and follow buttons.
  struct Group {
    const char* edit;
    const char* box;
    const char* exportButton;
    const char* importButton;
    const char* followButton;
    int top;
  };
  static constexpr Group kGroups[] = {
      {"编辑框_聊一", "选择框_分组一", "超级按钮_导出一", "超级按钮_导入一", "超级按钮_跟随一", 49},
      {"编辑框_聊二", "选择框_分组二", "超级按钮_导出二", "超级按钮_导入二", "超级按钮_跟随二", 78},
      {"编辑框_聊三", "选择框_分组三", "超级按钮_导出三", "超级按钮_导入三", "超级按钮_跟随三", 107},
  };
  // Three passes set the creation order: the three edits, then the three check boxes, then each
  // group's export, import and follow buttons together.
  for (const Group& group : kGroups) {
    list.Add({.name = group.edit, .kind = K::kEdit, .parent = kPage, .place = {64, group.top, 62, 24}});
  }
  for (const Group& group : kGroups) {
    // top + 3 with a height of 20 keeps the box inside the 24-pixel row of the edit beside it.
    list.Add({.name = group.box, .kind = K::kCheckBox, .parent = kPage,
              .place = {130, group.top + 3, 46, 20}, .caption = "启用"});
  }
  for (const Group& group : kGroups) {
    list.Add({.name = group.exportButton, .kind = K::kButton, .parent = kPage,
              .place = {178, group.top, 40, 24}, .caption = "导出", .tooltip = "把这个分组的语录存成CSV表格"});
    list.Add({.name = group.importButton, .kind = K::kButton, .parent = kPage,
              .place = {219, group.top, 40, 24}, .caption = "导入", .tooltip = "从CSV表格添加语录，或替换这个分组"});
    list.Add({.name = group.followButton, .kind = K::kButton, .parent = kPage,
              .place = {260, group.top, 40, 24}, .caption = "跟随",
              .tooltip = "分组跟随一个CSV表格（可在共享文件夹里，或https网址），只读，文件改了十分钟内更新；再点停止跟随"});
  }
  list.Add({.name = "选择框_明文密码", .kind = K::kCheckBox, .parent = kPage, .place = {184, 28, 116, 18},
            .caption = "导出含明文密码",
            .tooltip = "勾选后，导出的文件里密码是明文，谁打开文件都能看到；不勾选则密码不导出"});
  list.Add({.name = "组合框4", .kind = K::kCombo, .parent = kPage, .place = {113, 157, 86, 25},
            .items = "分组一|分组二|分组三"});
  list.Add({.name = "选择框_妙语连珠", .kind = K::kCheckBox, .parent = kPage,
            .place = {211, 159, 49, 20}, .caption = "启用"});
  list.Add({.name = "选择框_快捷键", .kind = K::kCheckBox, .parent = kPage,
            .place = {122, 211, 70, 16}, .caption = "F1—F10"});
  list.Add({.name = "标签_查找快捷键", .kind = K::kLabel, .parent = kPage,
            .place = {196, 210, 30, 18}, .caption = "查找"});
  list.Add({.name = "组合框_查找快捷键", .kind = K::kCombo, .parent = kPage,
            .place = {226, 206, 72, 25}, .tooltip = "打开查找窗口的快捷键",
            .items = "Ctrl+Alt+F|Ctrl+Alt+S|Ctrl+Shift+F|Alt+Q|不使用"});
  list.Add({.name = "选择框_Enter键", .kind = K::kCheckBox, .parent = kPage,
            .place = {122, 258, 70, 16}, .caption = "Enter键"});
  list.Add({.name = "选择框_Ctrl键", .kind = K::kCheckBox, .parent = kPage,
            .place = {122, 283, 112, 16}, .caption = "Ctrl＋Enter键"});

  struct Program {
    const char* name;
    const char* caption;
    int left;
    int top;
  };
  static constexpr Program kPrograms[] = {
      {"选择框_腾讯QQ", "腾讯QQ", 40, 348}, {"选择框_腾讯TIM", "腾讯TIM", 122, 348},
      {"选择框_微信", "微信", 213, 348},     {"选择框_钉钉", "钉钉", 40, 374},
      {"选择框_千牛", "千牛", 122, 374},     {"选择框_阿里旺旺", "阿里旺旺", 213, 374},
  };
  for (const Program& program : kPrograms) {
    list.Add({.name = program.name, .kind = K::kCheckBox, .parent = kPage,
              .place = {program.left, program.top, 76, 20}, .caption = program.caption});
  }

  // Stars after the titles of the rows that the explanation below refers to.
  list.Add({.name = "标签_吸附注释1", .kind = K::kLabel, .parent = kPage,
            .place = {74, TitleTop(kTop, 169) - 2, 17, 17}, .caption = "★"});
  // TitleTop snaps each star to its title's caption line, and the -2 lifts it by two pixels. y 169
  // gives 1 + 14 * 12 = 169 and a top of 167; y 219 gives 217 and 215; y 330 gives 325 and 323.
  list.Add({.name = "标签_吸附注释2", .kind = K::kLabel, .parent = kPage,
            .place = {86, TitleTop(kTop, 219) - 2, 17, 17}, .caption = "★"});
  list.Add({.name = "标签_吸附注释", .kind = K::kLabel, .parent = kPage,
            .place = {74, TitleTop(kTop, 330) - 2, 17, 17}, .caption = "★"});
  list.Add({.name = "标签3", .kind = K::kLabel, .parent = kPage, .place = {5, 407, 292, 175},
            .caption = "【妙语连珠】把所选分组的语录按顺序逐条发送，适合分步骤的操作说明，"
                       "请勿用于刷屏。\r\n\r\n"
                       "【快捷键语录】快捷键F1—F10只对分组一的语录有效。\r\n\r\n"
                       "【聊天吸附】吸附窗口支持上面列出的聊天软件；需要吸附其他软件，"
                       "可在“打赏/联系作者”页面提交“添加吸附”。"});
}

void DeclareProgramSettings(DeclarationList& list) {
  constexpr const char* kPage = "外形框_支持程序";
  constexpr int kTop = 1;
  list.Add({.name = "标签_软件设置", .kind = K::kLabel, .parent = kPage,
            .place = {0, kTop, 303, 523},
            .caption = list.Keep(RowTitles(kTop, {
                {28, "  开机启动："},
                {48, kRule},
                {72, "  窗口半透明："},
                {96, kRule},
                {120, "  运行方式："},
                {172, kRule},
                {200, "  软件更名："},
                {222, kRule},
                {256, "  主题色："},
                {288, kRule},
                {312, "  数据路径："},
                {336, kRule},
                {368, "  备份还原："},
                {398, kRule},
                {424, "  检测更新："},
                {448, kRule},
            }))});
  list.Add({.name = "选择框_开机启动", .kind = K::kCheckBox, .parent = kPage,
            .place = {136, 20, 48, 16}, .caption = "开启"});
  list.Add({.name = "选择框_开启半透明", .kind = K::kCheckBox, .parent = kPage,
            .place = {136, 64, 48, 16}, .caption = "开启"});
  list.Add({.name = "单选框_悬浮", .kind = K::kRadio, .parent = kPage,
            .place = {24, 144, 76, 16}, .caption = "悬浮显示"});
  list.Add({.name = "单选框_靠边隐藏", .kind = K::kRadio, .parent = kPage,
            .place = {119, 144, 76, 16}, .caption = "靠边隐藏"});
  list.Add({.name = "单选框_吸附窗口", .kind = K::kRadio, .parent = kPage,
            .place = {215, 144, 76, 16}, .caption = "吸附窗口"});
  // The display name, as the title label shows it.
  list.Add({.name = "编辑框_更改软件名", .kind = K::kEdit, .parent = kPage, .place = {92, 187, 152, 26}});
  list.Add({.name = "超级按钮_软件名称", .kind = K::kButton, .parent = kPage,
            .place = {244, 187, 47, 26}, .caption = "初始", .tag = 332});

  // The theme buttons show their theme's primary colour and keep it whatever the theme.
  struct Theme {
    const char* name;
    int tag;
    Color primary;
  };
  static constexpr Theme kThemes[] = {
      {"超级按钮_主题蓝", 275, 0x9A572A},
      {"超级按钮_主题绿", 276, 0x477422},
      {"超级按钮_主题褐", 277, 0x2A47B7},
      {"超级按钮_主题紫", 278, 0xAA1977},
  };
  // The buttons step 51 pixels from 92, giving lefts of 92, 143, 194 and 245. The last one ends at
  // 291, the same right edge as 超级按钮_软件名称 and 超级按钮_浏览数据文件夹 (244 + 47).
  int left = 92;
  for (const Theme& theme : kThemes) {
    list.Add({.name = theme.name, .kind = K::kButton, .parent = kPage,
              .place = {left, 233, 46, 46}, .tag = theme.tag, .fill = theme.primary});
    left += 51;
  }

  list.Add({.name = "编辑框_数据路径", .kind = K::kEdit, .parent = kPage,
            .place = {92, 299, 152, 26}});
  list.Add({.name = "超级按钮_浏览数据文件夹", .kind = K::kButton, .parent = kPage,
            .place = {244, 299, 47, 26}, .caption = "浏览", .tag = 324});
  // Three 61-pixel buttons, 8 pixels apart, with tags 325 to 327; they end at 291 like the rows
  // above.
  list.Add({.name = "超级按钮_备份", .kind = K::kButton, .parent = kPage,
            .place = {92, 348, 61, 40}, .caption = "备 份", .tag = 325});
  list.Add({.name = "超级按钮_还原", .kind = K::kButton, .parent = kPage,
            .place = {161, 348, 61, 40}, .caption = "还 原", .tag = 326});
  list.Add({.name = "超级按钮_还原1", .kind = K::kButton, .parent = kPage,
            .place = {230, 348, 61, 40}, .caption = "重 置", .tag = 327});
  list.Add({.name = "超级按钮_检测更新", .kind = K::kButton, .parent = kPage,
            .place = {92, 411, 199, 26}, .caption = "V19.9.13.  检查更新", .tag = 330});
}

void DeclareAbout(DeclarationList& list) {
  constexpr const char* kPage = "外形框6";
  constexpr int kTop = 1;
  list.Add({.name = "标签_联系作者", .kind = K::kLabel, .parent = kPage,
            .place = {-1, kTop, 303, 531},
            .caption = list.Keep(RowTitles(kTop, {
                {20, "  感谢您的使用！扫码访问发布页面或留言反馈。"},
                {156, "                  发布页面                                     留言反馈"},
                {184, "  作者：Quillo 开发组"},
                {208, "  承诺：本软件永久免费，并将长期更新维护。"},
                {250, kRule},
                {297, "  使用介绍："},
                {328, "  发布网址："},
                {361, "  联系作者："},
                {506, "  您的联系方式："},
            }))});
  list.Add({.name = "图片框_微信", .kind = K::kPicture, .parent = kPage,
            .place = {25, 44, 100, 100}});
  list.Add({.name = "图片框_支付宝", .kind = K::kPicture, .parent = kPage,
            .place = {176, 44, 100, 100}});
  // The two buttons and the combo sit on the caption lines of the 使用介绍, 发布网址 and 联系作者 titles,
  // whose tops are 289, 325 and 361.
  list.Add({.name = "超级按钮_使用说明", .kind = K::kButton, .parent = kPage,
            .place = {94, 285, 169, 24}, .caption = "使用说明", .tag = 328});
  list.Add({.name = "超级按钮_使用说明2", .kind = K::kButton, .parent = kPage,
            .place = {94, 316, 169, 24}, .caption = "访问发布页面", .tag = 329});
  list.Add({.name = "组合框_联系作者", .kind = K::kCombo, .parent = kPage,
            .place = {94, 348, 169, 27}, .items = "问题反馈|提议建议|添加吸附|项目合作"});
  list.Add({.name = "编辑框_反馈内容", .kind = K::kMultiLineEdit, .parent = kPage,
            .place = {7, 382, 287, 101}});
  list.Add({.name = "编辑框_联系方式", .kind = K::kEdit, .parent = kPage,
            .place = {112, 494, 135, 24}});
  list.Add({.name = "超级按钮_提交反馈", .kind = K::kButton, .parent = kPage,
            .place = {247, 494, 48, 24}, .caption = "提交", .tag = 331});
}

}  // namespace

// Adds the three page buttons (tags 320 to 322), then tab control 选择夹2. For each of pages 0 to 2,
// the page's panel is added just before the function that fills it, so every parent is in the list
// before its children. Each page function names its panel by the same string, which must match
// exactly.
void DeclareSettings(DeclarationList& list) {
  constexpr const char* kPanel = "外形框5";
  list.Add({.name = "超级按钮_聊天设置", .kind = K::kButton, .parent = kPanel,
            .place = {67, 8, 63, 30}, .caption = "聊天设置", .tag = 320});
  list.Add({.name = "超级按钮_软件设置", .kind = K::kButton, .parent = kPanel,
            .place = {133, 8, 63, 30}, .caption = "软件设置", .tag = 321});
  list.Add({.name = "超级按钮_联系作者", .kind = K::kButton, .parent = kPanel,
            .place = {199, 8, 96, 30}, .caption = "打赏/联系作者", .tag = 322});

  constexpr const char* kTabs = "选择夹2";
  list.Add({.name = kTabs, .kind = K::kTabs, .parent = kPanel, .place = {0, 45, 302, 627}});
  list.Add({.name = "外形框1", .kind = K::kPanel, .parent = kTabs, .page = 0,
            .place = {-1, 0, 304, 603}});
  DeclareChatSettings(list);
  list.Add({.name = "外形框_支持程序", .kind = K::kPanel, .parent = kTabs, .page = 1,
            .place = {-1, 0, 304, 603}});
  DeclareProgramSettings(list);
  list.Add({.name = "外形框6", .kind = K::kPanel, .parent = kTabs, .page = 2,
            .place = {-1, 0, 304, 603}});
  DeclareAbout(list);
}

}  // namespace quillo::declaration
