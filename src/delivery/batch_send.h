// Batch send: every entry of the batch group, top to bottom, each as a row click would.
#pragma once

namespace quillo {

class Application;

// Runs inside the click of the batch button, which stays hidden meanwhile.
void RunBatchSend(Application& app);
// Turns batch send on for the group chosen in the combo, or off.
void OnBatchBoxClicked(Application& app);

}  // namespace quillo
