// The window's controls as a retained tree of named controls. The tree holds every property;
// a backend (Win32 or headless) shows it and raises the controls' events into it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ports/geometry.h"
#include "core/text/text.h"

namespace quillo {

enum class ControlKind : std::uint8_t {
  kWindow,            // 窗口
  kPanel,             // 外形框
  kButton,            // 超级按钮
  kLabel,             // 标签
  kTransparentLabel,  // 透明标签
  kList,              // 超级列表框
  kPicture,           // 图片框
  kPictureButton,     // 图形按钮
  kEdit,              // 编辑框
  kMultiLineEdit,     // 编辑框, several lines
  kCombo,             // 组合框
  kCheckBox,          // 选择框
  kRadio,             // 单选框
  kTabs,              // 选择夹
  kTimer,             // 时钟
  kBalloon,           // 气球提示框
  kDialog,            // 通用对话框
  kZip,               // ZIP压缩
};

// COLORREF values (0x00BBGGRR); kDefaultColor leaves the backend's own colour.
using Color = std::uint32_t;
inline constexpr Color kDefaultColor = 0xFFFFFFFF;

using ControlId = int;
inline constexpr ControlId kNoControl = -1;

// A panel whose content is taller than it shows a scroll bar this wide (in units) along its
// right edge, over the panel's own margin.
inline constexpr int kPageScrollBarWidth = 10;

struct ListRow {
  int image = 0;
  GbText comment;      // column 0
  GbText displayText;  // column 1, never visible
  // Byte ranges [first, second) of `comment` drawn marked: the letters a search matched.
  std::vector<std::pair<std::size_t, std::size_t>> marks{};
};

struct ButtonColors {
  Color normal = kDefaultColor;
  Color hot = kDefaultColor;
  Color focus = kDefaultColor;
};

struct Control {
  GbText name;
  ControlKind kind = ControlKind::kPanel;
  ControlId parent = kNoControl;
  int page = -1;  // page of the parent tab control, or -1
  Rect place;
  GbText caption;
  GbText tooltip;
  int tag = 0;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  bool masked = false;  // edit: shows a mark for each character, as for a password
  Color fill = kDefaultColor;
  Color text = kDefaultColor;
  Color border = kDefaultColor;
  ButtonColors button;
  int fontHeight = 0;  // pixels; 0 = the window's font
  bool bold = false;
  int currentPage = 0;           // tabs
  std::vector<GbText> items;     // combo
  int selection = -1;            // combo item or list row
  std::vector<ListRow> rows;     // list
  std::string picture;           // picture bytes (BMP, JPG, PNG or GIF)
  GbText backgroundFile;         // list: picture file tiled behind the rows
  bool animating = false;        // picture: GIF animation running
  int period = 0;                // timer, ms; 0 = stopped
  bool opensLeft = false;        // balloon: shown to the left of its anchor (place.left, top)
  // Panel: the height its children need and how far they are scrolled up; a scroll bar shows
  // while the content is taller than the panel.
  int contentHeight = 0;
  int scrollTop = 0;
  std::vector<ControlId> children;

  bool Scrolls() const { return contentHeight > place.height; }
};

struct MenuItem {
  GbText caption;  // empty: a separator
  bool checkable = false;
  bool checked = false;
};

// The tray icon with its tooltip and popup menu.
struct Tray {
  bool shown = false;
  GbText tooltip;
  std::vector<MenuItem> menu;
};

enum class Property : std::uint8_t {
  kPlace, kVisible, kEnabled, kCaption, kTooltip, kChecked, kColors, kPage, kItems, kSelection,
  kRows, kRowChanged, kPicture, kAnimating, kPeriod, kBackgroundFile, kTray,
  kBalloon, kFocus, kMasked, kScroll,
};

enum class EventKind : std::uint8_t {
  kClicked,       // buttons, labels, boxes; list rows (row in `value`)
  kSelected,      // combo item chosen (`value`)
  kTextChanged,
  kGotFocus,
  kLostFocus,
  kMouseMove,     // x, y in the control's client coordinates
  kButtonDown,    // `value`: 1 left, 2 right
  kButtonUp,
  kMouseEnter,
  kMouseLeave,    // `value`: the control now under the pointer, kNoControl when none of ours
  kTimer,
  kWheel,         // the wheel turned over a control that takes it; `value`: 120 a notch away from the user
  kScrolled,      // a panel's scroll bar moved; `value`: the top it asks for, not yet in range
  kKeyDown,       // a key pressed in an edit that handles it; `value`: the Key
  // The window's own events.
  kDestroyed,
  kSizeChanged,
  kMoved,
  kTrayIcon,      // `value`: 1 left button released, 2 right button released
  kMenuItem,      // tray menu item chosen; `value`: its index
  kHotkey,        // a registered hotkey was pressed; `value`: its id
  kCalledForward, // the user started the program again while this instance runs
};

struct Event {
  EventKind kind;
  ControlId control = kNoControl;
  int x = 0;
  int y = 0;
  int value = 0;
};

// What a backend does with the tree: show each change, and answer what only it knows.
class WidgetsBackend {
 public:
  virtual ~WidgetsBackend() = default;
  virtual void Changed(ControlId id, Property property, int detail) = 0;
  // Row index at a point in the list's client coordinates, or -1.
  virtual int HitTestRow(ControlId list, int x, int y) = 0;
};

class Widgets {
 public:
  // Adds a control under `parent` (kNoControl for the window itself).
  ControlId Add(Control control);
  void AttachBackend(WidgetsBackend* backend) { backend_ = backend; }

  // kNoControl when no control has the name.
  ControlId Find(std::string_view name) const;
  // The control that must exist: a misspelled name throws std::invalid_argument naming it, so
  // the wiring that resolves it fails at once instead of touching another control.
  ControlId Require(std::string_view name) const;
  ControlId FindByTag(int tag) const;
  // Throws std::out_of_range for an id that names no control.
  const Control& Get(ControlId id) const { return controls_.at(id); }
  const Control& Get(std::string_view name) const { return controls_.at(Require(name)); }
  ControlId Window() const { return controls_.empty() ? kNoControl : 0; }
  int Count() const { return static_cast<int>(controls_.size()); }
  // True when the control and all its ancestors are visible and on their tab's current page.
  bool IsShown(ControlId id) const;
  // Where the control shows in its parent: its place moved up by the parent's scrolling, and
  // while the parent scrolls, ending where the parent's scroll bar begins.
  Rect ShownPlace(ControlId id) const;

  void SetPlace(ControlId id, const Rect& place);
  void SetVisible(ControlId id, bool visible);
  void SetEnabled(ControlId id, bool enabled);
  void SetMasked(ControlId id, bool masked);
  // For edits and combos this raises "text changed", as the platform does.
  void SetCaption(ControlId id, std::string_view caption);
  void SetChecked(ControlId id, bool checked);
  void SetTooltip(ControlId id, std::string_view tooltip);
  void SetColors(ControlId id, Color fill, Color text, Color border);
  void SetButtonColors(ControlId id, const ButtonColors& colors);
  void SetPage(ControlId id, int page);
  void SetItems(ControlId id, std::vector<GbText> items);
  void SetSelection(ControlId id, int selection);
  void SetPicture(ControlId id, std::string bytes);
  void SetAnimating(ControlId id, bool animating);
  void SetPeriod(ControlId id, int periodMs);
  void SetBackgroundFile(ControlId id, std::string_view path);
  void SetScroll(ControlId panel, int contentHeight, int top);
  // Shows a balloon tip with a small colour markup at a screen point; empty text hides it.
  void ShowBalloon(ControlId id, int x, int y, bool opensLeft, std::string_view text);
  void SetRows(ControlId id, std::vector<ListRow> rows);
  void AppendRow(ControlId id, ListRow row);
  void SetRow(ControlId id, int row, ListRow value);
  void DeleteRow(ControlId id, int row);
  int HitTestRow(ControlId list, int x, int y) const;
  // Gives the keyboard focus to a control. The tree also follows the focus that the backend
  // reports through the controls' "got focus" and "lost focus" events.
  void SetFocus(ControlId id);
  ControlId Focus() const { return focus_; }

  const Tray& TrayIcon() const { return tray_; }
  void SetTrayMenu(std::vector<MenuItem> menu);
  void ShowTrayIcon(std::string_view tooltip);
  void RemoveTrayIcon();
  void SetMenuChecked(int index, bool checked);

  // What the user changed, reported by the backend: stored without echoing it back, then the
  // control's event is raised.
  void UserEditedText(ControlId id, std::string_view text);
  void UserClickedBox(ControlId id, bool checked);
  void UserSelectedItem(ControlId id, int selection);

  // Events: one handler per control and kind. A handler's failure never leaves it; it is
  // counted (and written to the diagnostic log), so tests can insist on none.
  void On(ControlId id, EventKind kind, std::function<void(const Event&)> handler);
  void Raise(const Event& event);
  bool HasHandler(ControlId id, EventKind kind) const { return handlers_.count({id, kind}) != 0; }
  // The window control a control lies in: the main window, or another top-level window.
  ControlId TopWindowOf(ControlId id) const;
  int HandlerFailures() const { return handlerFailures_; }

 private:
  Control& At(ControlId id) { return controls_.at(id); }
  void Notify(ControlId id, Property property, int detail = 0);

  std::vector<Control> controls_;
  std::map<GbText, ControlId> byName_;
  std::map<std::pair<ControlId, EventKind>, std::function<void(const Event&)>> handlers_;
  Tray tray_;
  ControlId focus_ = kNoControl;
  WidgetsBackend* backend_ = nullptr;
  int handlerFailures_ = 0;
};

}  // namespace quillo
