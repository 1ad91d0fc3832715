/*
 * Holds the four themes as a constant table and paints one onto named and tagged controls.
 * ThemeNamed maps a stored name back to a table entry, with the first entry as the fallback.
 * ApplyTheme recolours every themed control through small helpers; each helper changes one colour
 * role and reads the other roles back, so a control's remaining colours survive.
 */
#include "placement/theme.h"

#include <cstdint>
#include <vector>

#include "core/pictures/png_writer.h"

namespace quillo {
namespace {

constexpr Theme kThemes[kThemeCount] = {
    {"蓝", "超级按钮_主题蓝", 0x9A572A, 0xB66D3E},
    {"绿", "超级按钮_主题绿", 0x477422, 0x679443},
    {"褐", "超级按钮_主题褐", 0x2A47B7, 0x3959DC},
    {"紫", "超级按钮_主题紫", 0xAA1977, 0xC05399},
};

// Two ranges of button tags; a tag with no control is skipped, so gaps are allowed. The two sets
// get the same three colours with primary and secondary swapped.
constexpr int kSetAFirstTag = 301, kSetALastTag = 333;
constexpr int kSetBFirstTag = 351, kSetBLastTag = 365;
constexpr Color kRed = 0x0000FF;

// The grip along the window's bottom: one line of the primary colour.
std::string GripPicture(Color color) {
  constexpr int kWidth = 304;
  std::vector<std::uint8_t> rgba;
  // A 304×1 image. The colour's lowest byte is written as the first channel, then the middle and
  // high bytes, with full alpha.
  for (int x = 0; x < kWidth; ++x) {
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                             static_cast<std::uint8_t>(color >> 16), 0xFF});
  }
  return EncodePng(kWidth, 1, rgba);
}

void ColorButtonSet(Widgets& widgets, int firstTag, int lastTag, const ButtonColors& colors) {
  for (int tag = firstTag; tag <= lastTag; ++tag) {
    const ControlId button = widgets.FindByTag(tag);
    if (button != kNoControl) widgets.SetButtonColors(button, colors);
  }
}

void SetFill(Widgets& widgets, std::string_view name, Color fill, Color border) {
  const ControlId id = widgets.Require(name);
  widgets.SetColors(id, fill, widgets.Get(id).text, border);
}

void SetTextColor(Widgets& widgets, std::string_view name, Color text) {
  const ControlId id = widgets.Require(name);
  widgets.SetColors(id, widgets.Get(id).fill, text, widgets.Get(id).border);
}

void SetBorder(Widgets& widgets, std::string_view name, Color border) {
  const ControlId id = widgets.Require(name);
  widgets.SetColors(id, widgets.Get(id).fill, widgets.Get(id).text, border);
}

}  // namespace

const Theme* AllThemes() { return kThemes; }

const Theme& ThemeNamed(std::string_view storedName) {
  for (const Theme& theme : kThemes) {
    if (storedName == theme.storedName) return theme;
  }
  // An unknown stored name gives the first theme.
  return kThemes[0];
}

void ApplyTheme(Widgets& widgets, const Theme& theme) {
  const Color p = theme.primary;
  const Color s = theme.secondary;
  SetFill(widgets, "MainWindow", p, p);
  ColorButtonSet(widgets, kSetAFirstTag, kSetALastTag, {p, s, p});
  ColorButtonSet(widgets, kSetBFirstTag, kSetBLastTag, {s, p, s});
  widgets.SetPicture(widgets.Require("图形按钮1"), GripPicture(p));
  for (const char* name : {"超级按钮_最小化", "超级按钮_删"}) {
    const ControlId button = widgets.Require(name);
    // These two buttons keep their own hot colour, while 超级按钮_删除 below gets kRed instead.
    widgets.SetButtonColors(button, {p, widgets.Get(button).button.hot, p});
  }
  const ControlId remove = widgets.Require("超级按钮_删除");
  widgets.SetButtonColors(remove, {p, kRed, p});
  for (const char* list : {"GroupList1", "GroupList2", "GroupList3"}) SetTextColor(widgets, list, p);
  SetFill(widgets, "外形框_主窗口", p, p);
  SetFill(widgets, "外形框_状态", s, s);
  SetBorder(widgets, "外形框_右键", p);
  SetBorder(widgets, "外形框_支持程序", p);
  for (const char* label : {"标签_聊天设置", "标签_软件设置", "标签_联系作者"}) {
    SetTextColor(widgets, label, p);
  }
  // The name label takes the primary fill but keeps its own border.
  SetFill(widgets, "标签_软件名", p, widgets.Get("标签_软件名").border);
  SetTextColor(widgets, "标签_选中项", p);
  SetFill(widgets, "气球提示框_文本提示", p, p);
}

}  // namespace quillo
