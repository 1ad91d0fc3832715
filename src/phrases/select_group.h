// Which phrase group is shown, and showing another.
#pragma once

namespace quillo {

class Application;

void SelectGroup(Application& app, int number);

}  // namespace quillo
