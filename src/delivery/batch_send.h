// Batch send: every entry of the batch group, top to bottom, each as a row click would.
#pragma once

namespace quillo {

class Delivery;

// Runs inside the click of the batch button, which stays hidden meanwhile.
void RunBatchSend(Delivery& delivery);
// Turns batch send on for the group chosen in the combo, or off.
void OnBatchBoxClicked(Delivery& delivery);
// The batch group chosen in "组合框4"; taken only while batch send is on.
void OnBatchGroupChosen(Delivery& delivery);
// The batch button shows on the batch group's page while no batch runs.
void MirrorBatchButton(Delivery& delivery, int page);

}  // namespace quillo
