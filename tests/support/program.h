// One running program on a headless desktop: its window built from the declaration, the
// headless backend, and the application on top.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "built_window.h"
#include "app/application.h"
#include "headless/headless_desktop.h"
#include "headless/headless_widgets.h"

namespace quillo::testing {

// Where attach mode parks the window on the one monitor of a headless desktop.
inline constexpr int kParkedOnOneMonitor = -800;

struct Program {
  explicit Program(HeadlessSystem& system)
      : desktop(system), app(std::make_unique<Application>(desktop.Ports(), widgets)) {}
  ~Program() {
    desktop.loop.JoinWorkers();
    // A handler that failed (a misspelled control, say) ended its action silently.
    EXPECT_EQ(widgets.HandlerFailures(), 0) << "an event handler failed";
    EXPECT_EQ(backend.ChangesOffUiThread(), 0) << "a control was changed off the UI thread";
  }

  // Creation, the window shown, the list fill, and the start-up timer a second later.
  bool Start() {
    if (!app->OnCreated()) return false;
    app->OnShown();
    desktop.loop.JoinWorkers();
    desktop.loop.WaitProcessingEvents(1100);
    return true;
  }
  const Control& Get(std::string_view name) const { return widgets.Get(name); }

  HeadlessDesktop desktop;
  Widgets widgets = BuiltWindow();
  HeadlessWidgets backend{desktop, widgets};
  std::unique_ptr<Application> app;
};

}  // namespace quillo::testing
