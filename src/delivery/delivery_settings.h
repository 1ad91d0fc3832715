// The controls of delivery: the clear-input button, the send-mode boxes, batch send and the
// hotkey box, wired to their handlers.
#pragma once

namespace quillo {

class Application;

void WireDelivery(Application& app);

// "Del": selects everything in the chat input and erases it.
void ClearChatInput(Application& app);
// The two send-mode boxes; at most one is checked.
void OnEnterBoxClicked(Application& app);
void OnCtrlBoxClicked(Application& app);

}  // namespace quillo
