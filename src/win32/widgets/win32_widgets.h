// The widgets port on Win32: every control of the tree as a real window, created at once in
// declaration order, each later sibling on top of the earlier ones. Property changes of the tree
// are shown on the windows; the windows' input comes back as the tree's events.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "ui/widgets.h"
#include "win32/graphics/gdi.h"
#include "win32/graphics/picture_image.h"
#include "win32/input/mouse_hook_thread.h"
#include "win32/widgets/balloon.h"
#include "win32/widgets/fonts.h"
#include "win32/widgets/tray.h"
#include "win32/widgets/window_drag.h"

namespace quillo {

class Win32Widgets final : public WidgetsBackend {
 public:
  // Creates the main window (hidden) and every control of `widgets`; timers declared with a
  // period start now. `widgets` must outlive this object.
  Win32Widgets(HINSTANCE instance, Widgets& widgets);
  ~Win32Widgets() override;
  Win32Widgets(const Win32Widgets&) = delete;
  Win32Widgets& operator=(const Win32Widgets&) = delete;

  // Null when the window could not be created.
  HWND MainWindow() const;
  // Puts the window above the other always-on-top windows, without activating it; nothing to do
  // while it is in front.
  void KeepOnTop();
  // The windows of controls hidden at start are made once the shown window has painted.
  void CreateHiddenWindowsAfterPaint();

  void Changed(ControlId id, Property property, int detail) override;
  int HitTestRow(ControlId list, int x, int y) override;

 private:
  // Child window identifiers are control ids moved past the values dialogs reserve.
  static constexpr int kFirstChildId = 100;

  struct ControlWindow {
    HWND hwnd = nullptr;
    bool tracking = false;  // a leave notice is requested for the pointer
    bool hot = false;       // buttons: the pointer is over it
    bool pressed = false;   // the left button went down here and is not up yet
    bool hasTooltip = false;
    bool deferred = false;  // hidden at start: its window is made once it shows, or when idle
    std::unique_ptr<PictureImage> picture;
    int frame = 0;
    UniqueBitmap backgroundTile;  // lists: the background picture, one tile wide as the list
    int backgroundTileHeight = 0;
  };

  // win32_widgets.cpp: creation, the window procedures, properties that every kind shares.
  static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK NativeSubclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR subclass, DWORD_PTR self);
  bool RegisterClasses();
  void CreateWindows();
  HWND CreateControlWindow(ControlId id);
  // Windows of controls hidden at start are made after the first paint (or as they show), so
  // that the window appears without waiting for pages nobody sees yet.
  bool ShownChain(ControlId id) const;
  void CreateLate(ControlId id);
  void CreateDeferred(bool onlyShown);
  LRESULT HandleMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleControl(ControlId id, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleNative(ControlId id, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Messages that controls send to their parent; true when `result` holds the answer.
  bool HandleFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  ControlId IdOf(HWND window) const;
  bool IsWindowKind(ControlId id) const;
  // Visible by its own flag and its tab page; hidden ancestors hide it as windows do.
  bool OwnVisible(ControlId id) const;
  void ApplyPlace(ControlId id);
  void ApplyVisible(ControlId id);
  void ApplyPage(ControlId tabs);
  void ApplyPeriod(ControlId timer);
  void ApplyBalloon(ControlId balloon);
  void ApplyFocus(ControlId id);
  // Brings the window in front, so that the keys reach it; false when the system refused.
  bool BringForward();
  void ApplyTray();
  void OnTrayMessage(LPARAM mouseMessage);
  void Redraw(ControlId id);
  // A control that repainted itself has painted over the transparent labels above it.
  void RedrawLabelsOver(ControlId id);
  void Raise(const Event& event);

  // pointer.cpp: enter and leave, presses on drawn controls, where a drag of the window starts.
  void OnPointerMoved(ControlId id, HWND window, int x, int y);
  void OnPointerLeft(ControlId id, HWND window);
  bool PointerOverWindow() const;
  ControlId ControlUnderPointer() const;
  // Presses and releases of the drawn kinds (not buttons); true when handled.
  bool OnDrawnControlMouse(ControlId id, HWND window, UINT message, int x, int y);
  bool InDragArea(ControlId id, int y) const;

  // surface.cpp: panels, tab containers and labels, and the colour rules.
  COLORREF SurfaceColor(ControlId id) const;
  COLORREF BackgroundBehind(ControlId id) const;
  COLORREF TextColorOn(ControlId id, COLORREF background) const;
  HFONT FontOf(ControlId id);
  void PaintSurface(ControlId id, HWND window);
  // A label's caption in its font and colour, laid out in `client`.
  void DrawCaption(ControlId id, HDC dc, RECT client, COLORREF background);

  // button.cpp: flat buttons.
  void PaintButton(ControlId id, HWND window);
  bool OnButtonMouse(ControlId id, HWND window, UINT message, int x, int y);

  // wheel.cpp: the wheel over a list, which never has the focus.
  void WatchWheelOver(HWND list);
  void StopWatchingWheel();

  // fields.cpp: edits, combos, check boxes and radio buttons.
  HWND CreateField(ControlId id, HWND parent);
  void OnFieldCommand(ControlId id, HWND window, int code);
  // Input a field handles itself instead of the control; nullopt passes it on.
  std::optional<LRESULT> OnFieldInput(ControlId id, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam);
  LRESULT CentreEditLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HBRUSH FieldBackground(ControlId id, HDC dc);
  void ClickBox(ControlId id);
  void ApplyFieldCaption(ControlId id);
  void ApplyItems(ControlId combo);
  void ApplyComboSelection(ControlId combo);
  void ApplyChecked(ControlId box);

  // list.cpp: the phrase lists.
  HWND CreateList(ControlId id, HWND parent);
  void ApplyRows(ControlId list);
  void ApplyRowChanged(ControlId list, int row);
  void ApplyListSelection(ControlId list);
  void ApplyListColors(ControlId list);
  void ApplyBackgroundFile(ControlId list);
  bool OnListNotify(ControlId list, NMHDR* header, LRESULT& result);
  std::optional<LRESULT> OnListInput(ControlId list, HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam);
  void PaintListBackground(ControlId list, HDC dc, const RECT& area);
  void SelectRowByUser(ControlId list, int row);

  // picture.cpp: picture boxes, the grip, and GIF animation.
  void PaintPicture(ControlId id, HWND window);
  void ApplyPicture(ControlId id);
  void ApplyAnimating(ControlId id);
  void NextFrame(ControlId id);

  // tooltips.cpp: the buttons' tooltips.
  void CreateTooltips();
  void ApplyTooltip(ControlId id);

  Widgets& widgets_;
  HINSTANCE instance_;
  GdiplusSession gdiplus_;
  FontCache fonts_;
  BrushCache brushes_;
  std::vector<ControlWindow> windows_;
  ControlId window_ = kNoControl;         // MainWindow
  UniqueImageList rowImages_;
  int rowHeight_ = 0;
  HWND tooltips_ = nullptr;
  std::unique_ptr<Balloon> balloon_;
  std::unique_ptr<TrayIcon> tray_;
  std::atomic<HWND> wheelList_{nullptr};        // the list under the pointer
  std::unique_ptr<MouseHookThread> wheelHook_;  // set while over a list; reads wheelList_
  bool attached_ = false;       // events reach the tree only while attached
  int deferredLeft_ = 0;        // controls whose windows are still to be made
  bool showingChange_ = false;  // a change of the tree is being shown: no echo back to it
  bool pointerInside_ = false;  // the pointer is over the window
  ControlId focusAnnounced_ = kNoControl;  // the field whose "got focus" was raised last
  HWND foregroundBeforeList_ = nullptr;    // in front before a combo's list brought us forward
  WindowDrag drag_;
};

}  // namespace quillo
