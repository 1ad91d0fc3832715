/*
 * Wires the top row's emoticon and settings buttons and the settings panel's sub-page buttons. The
 * first two go through ShowOtherPage, which switches 选择夹1, moves the 标签_选中项 highlight with
 * MarkTopButton, leaves custom emoticon edit mode and hides the phrase pages' buttons.
 */
#include "ui/page_buttons.h"

#include "core/activation.h"
#include "core/application.h"
#include "emoticons/custom_emoticons.h"

namespace quillo {
namespace {

constexpr int kEmoticonPage = 4;
constexpr int kSettingsPage = 6;

void ShowOtherPage(Application& app, int page, const char* button) {
  Widgets& widgets = app.widgets;
  MakeNonActivating(app.desktop);
  widgets.SetPage(app.Control("选择夹1"), page);
  MarkTopButton(app, app.Control(button));
  LeaveCustomEmoticonEditMode(app);
  // The delete, add and batch buttons belong to the phrase pages.
  for (const char* phraseButton : {"超级按钮_清除内容", "超级按钮_编辑", "超级按钮_妙语连珠"}) {
    widgets.SetVisible(app.Control(phraseButton), false);
  }
}

}  // namespace

void MarkTopButton(Application& app, ControlId button) {
  Widgets& widgets = app.widgets;
  const ControlId label = app.Control("标签_选中项");
  // Only left, width and caption come from the button; the label keeps its own top and height.
  Rect place = widgets.Get(label).place;
  place.left = widgets.Get(button).place.left;
  place.width = widgets.Get(button).place.width;
  widgets.SetPlace(label, place);
  widgets.SetCaption(label, widgets.Get(button).caption);
}

void WirePageButtons(Application& app) {
  Widgets& widgets = app.widgets;
  widgets.On(app.Control("超级按钮_表情"), EventKind::kClicked,
             [&app](const Event&) { ShowOtherPage(app, kEmoticonPage, "超级按钮_表情"); });
  widgets.On(app.Control("超级按钮_设置"), EventKind::kClicked,
             [&app](const Event&) { ShowOtherPage(app, kSettingsPage, "超级按钮_设置"); });
  const char* subPages[] = {"超级按钮_聊天设置", "超级按钮_软件设置", "超级按钮_联系作者"};
  for (int page = 0; page < 3; ++page) {
    // Buttons map by position to pages 0-2 of 选择夹2; each handler holds a reference to `app`, which
    // must outlive the widgets.
    widgets.On(app.Control(subPages[page]), EventKind::kClicked, [&app, page](const Event&) {
      app.widgets.SetPage(app.Control("选择夹2"), page);
    });
  }
}

}  // namespace quillo
