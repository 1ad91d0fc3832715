// The search window: what the query finds, the selection moved by keys and the wheel, and the
// chosen entry delivered into the window that was in front when the search opened.
#include <algorithm>
#include <memory>

#include "phrases/display_text.h"
#include "search/search.h"
#include "search/search_place.h"

namespace quillo {
namespace {

// How long the window that was in front may take to come back.
constexpr int kFrontBackMs = 500;

// Appends `marks` of a piece of text that starts at `at` in the row; `moved` gives where a
// byte offset of the piece lands in the row's copy of it.
template <typename Moved>
void AddMarks(const std::vector<TextSpan>& marks, std::size_t at, Moved moved,
              std::vector<TextSpan>& into) {
  for (const auto& [first, second] : marks) into.emplace_back(at + moved(first), at + moved(second));
}

}  // namespace

void Search::Open() {
  Widgets& widgets = services_.widgets;
  if (!open_) {
    target_ = services_.others.ForegroundWindow();
    const std::optional<Rect> caret =
        target_ != 0 ? services_.others.CaretPlace(target_) : std::nullopt;
    const ScreenPoint pointer = services_.others.PointerPosition();
    // The monitor of the window in front: where its caret is, else where its middle is.
    ScreenPoint onMonitor = pointer;
    if (caret) {
      onMonitor = {caret->left, caret->top};
    } else if (target_ != 0) {
      const Rect front = services_.others.WindowRectangle(target_);
      if (front.width > 0 && front.height > 0) {
        onMonitor = {front.left + front.width / 2, front.top + front.height / 2};
      }
    }
    const Rect& place = widgets.Get(window_).place;
    widgets.SetPlace(window_, SearchWindowPlace(caret, pointer, {place.width, place.height},
                                                services_.others.WorkAreaAt(onMonitor)));
    open_ = true;
    widgets.SetCaption(query_, "");
    widgets.SetVisible(window_, true);
  }
  // The query takes the keys.
  widgets.SetFocus(query_);
}

void Search::Close(bool giveFrontBack) {
  if (!open_) return;
  open_ = false;
  // Brought back while the search window is still in front, which the system allows, and
  // hidden once the front has moved: hiding the window in front would have the system look
  // for another.
  if (giveFrontBack && target_ != 0) {
    OtherWindows& others = services_.others;
    // Another program's window may come in front a moment after the system accepted it; one
    // refused or closed never comes.
    if (others.BringToFront(target_) && others.ForegroundWindow() != target_) {
      services_.loop.WaitProcessingEventsUntil(kFrontBackMs, [&] { return others.ForegroundWindow() == target_; });
    }
  }
  services_.widgets.SetVisible(window_, false);
}

void Search::ShowResults() {
  const GbText& query = services_.widgets.Get(query_).caption;
  hits_ = index_.Find(query, std::max(phrases_.Current().number - 1, 0), kSearchResultLimit);
  std::vector<ListRow> rows;
  rows.reserve(hits_.size());
  for (const SearchHit& hit : hits_) {
    ListRow row;
    row.comment = "[" + phrases_.Group(hit.group + 1).name + "] ";
    // A line break of the comment is one space in the row, so its offsets move.
    AddMarks(hit.commentMarks, row.comment.size(),
             [&](std::size_t at) { return RowTextOfComment(std::string_view(hit.comment).substr(0, at)).size(); },
             row.marks);
    row.comment += RowTextOfComment(hit.comment);
    if (!hit.preview.empty()) {
      row.comment += "  ";
      AddMarks(hit.previewMarks, row.comment.size(), [](std::size_t at) { return at; }, row.marks);
      row.comment += hit.preview;
    }
    rows.push_back(std::move(row));
  }
  services_.widgets.SetRows(results_, std::move(rows));
  selected_ = hits_.empty() ? -1 : 0;
  services_.widgets.SetSelection(results_, selected_);
  FindAllMatches();
}

void Search::FindAllMatches() {
  if (findingMatches_) return;
  std::function<QueryMatches()> find = index_.MatchesToFind();
  if (!find) return;
  findingMatches_ = true;
  const bool started = services_.loop.StartWorker([this, find] {
    auto matches = std::make_shared<QueryMatches>(find());
    services_.loop.RunOnUiThread([this, matches] {
      findingMatches_ = false;
      index_.TakeMatches(std::move(*matches));
      // The user typed on meanwhile.
      FindAllMatches();
    });
  });
  if (!started) findingMatches_ = false;
}

void Search::MoveSelection(int steps) {
  if (hits_.empty()) return;
  selected_ = std::clamp(selected_ + steps, 0, static_cast<int>(hits_.size()) - 1);
  services_.widgets.SetSelection(results_, selected_);
}

void Search::DeliverResult(int row) {
  if (row < 0 || row >= static_cast<int>(hits_.size())) return;
  const SearchHit hit = hits_[row];
  const WindowRef target = target_;
  Close(true);
  // Never into a window the user did not choose.
  if (services_.others.ForegroundWindow() != target) {
    services_.tips.ShowTip(TipKind::kRefusal, "请选择输入窗口~", 3);
    return;
  }
  if (const std::optional<EntryRef> entry = delivery_.StoredEntryAt(hit.group + 1, hit.index)) {
    delivery_.DeliverEntry(*entry);
  }
}

void Search::OnKey(Key key) {
  switch (key) {
    case Key::kEnter: DeliverResult(selected_); break;
    case Key::kEscape: Close(true); break;
    case Key::kUp: MoveSelection(-1); break;
    case Key::kDown: MoveSelection(1); break;
    default: break;
  }
}

}  // namespace quillo
