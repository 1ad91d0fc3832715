#include "win32/widgets/list.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "win32/base/wide_text.h"
#include "win32/graphics/picture_image.h"
#include "win32/widgets/row_images.h"

namespace quillo {
namespace {

// In units.
constexpr int kRowHeight = 27;
constexpr int kCommentColumnWidth = 340;
constexpr COLORREF kListText = RGB(51, 51, 51);
constexpr COLORREF kListBackground = RGB(255, 255, 255);
constexpr COLORREF kSelectedRow = RGB(204, 228, 247);

int MeasureRowHeight(HWND list) {
  // A row's height shows only once a row exists.
  const LRESULT rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  if (rows == 0) ListView_SetItemCountEx(list, 1, LVSICF_NOSCROLL);
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  const bool measured = SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) != 0;
  if (rows == 0) ListView_SetItemCountEx(list, 0, LVSICF_NOSCROLL);
  return measured ? row.bottom - row.top : 0;
}

}  // namespace

HWND Lists::Create(ControlId id, HWND parent) {
  const DWORD style = LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                      LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
  HWND list = windows_.CreateChild(id, parent, {.windowClass = WC_LISTVIEWW, .style = style});
  if (list == nullptr) return nullptr;
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  SetWindowTheme(list, L"Explorer", nullptr);

  static constexpr const wchar_t* kHeaders[] = {L"1", L"2"};  // column 2 feeds the hover tip
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(kHeaders[i]);
    ListView_InsertColumn(list, i, &column);
  }
  // The row images first, while the list is empty: a new image list makes the list lay out
  // every row again.
  ApplyScaleTo(list);
  ApplyRows(id);

  // The background picture shows through the rows' text.
  ListView_SetBkColor(list, CLR_NONE);
  ListView_SetTextBkColor(list, CLR_NONE);
  ApplyColors(id);
  ApplyBackgroundFile(id);
  return list;
}

void Lists::ApplyScaleTo(HWND list) {
  const DpiScale scale = windows_.Scale();
  if (rowImages_ && rowImagesDpi_ == scale.Dpi()) {
    ListView_SetImageList(list, rowImages_.Get(), LVSIL_SMALL);
  } else {
    MakeRowImages(list, scale);
  }
  FitColumn(list);  // at the rows' new height the scroll bar may have come or gone
}

void Lists::MakeRowImages(HWND list, DpiScale scale) {
  // The row height follows the image height, plus what the list adds on this system. An empty
  // image list of the images' height shows how much that is; the images are then made once, as
  // tall as gives rows of exactly 27 units.
  const int wanted = scale.ToPixels(kRowHeight);
  const int imageHeight = scale.ToPixels(kRowImageHeight);
  const UniqueImageList probe(
      ImageList_Create(scale.ToPixels(kRowImageWidth), imageHeight, ILC_COLOR32, 0, 1));
  ListView_SetImageList(list, probe.Get(), LVSIL_SMALL);
  const int natural = MeasureRowHeight(list);
  const int height = natural > 0 && natural < wanted ? imageHeight + wanted - natural : imageHeight;
  rowImages_ = MakeRowImageList(instance_, scale, height);
  rowImagesDpi_ = scale.Dpi();
  ListView_SetImageList(list, rowImages_.Get(), LVSIL_SMALL);
  rowHeight_ = MeasureRowHeight(list);
}

void Lists::ApplyScale() {
  for (ControlId id = 0; id < tree_.Count(); ++id) {
    HWND list = windows_.Get(id);
    if (list == nullptr || tree_.Get(id).kind != ControlKind::kList) continue;
    ApplyScaleTo(list);
    ApplyBackgroundFile(id);
  }
}

void Lists::ApplyRows(ControlId list) {
  HWND window = windows_.Get(list);
  if (window == nullptr) return;
  ListView_SetItemCountEx(window, static_cast<int>(tree_.Get(list).rows.size()),
                          LVSICF_NOSCROLL);
  FitColumn(window);  // the scroll bar may have come or gone
  ApplySelection(list);
  InvalidateRect(window, nullptr, TRUE);
}

// As wide as the list's rows show, beside its vertical scroll bar when it has one: a selected
// row is marked from edge to edge and the list never scrolls sideways. Never narrower than a
// comment.
void Lists::FitColumn(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  const int width = std::max(windows_.Scale().ToPixels(kCommentColumnWidth), static_cast<int>(client.right));
  if (ListView_GetColumnWidth(list, 0) != width) ListView_SetColumnWidth(list, 0, width);
}

void Lists::ApplyRowChanged(ControlId list, int row) {
  if (HWND window = windows_.Get(list)) ListView_RedrawItems(window, row, row);
}

void Lists::ApplySelection(ControlId list) {
  HWND window = windows_.Get(list);
  if (window == nullptr) return;
  const Control& control = tree_.Get(list);
  // Only the rows that carry a state are cleared: clearing "every row" (-1) walks all rows
  // of an owner-data list on some comctl32 versions, 85 ms per hover at 100,000 entries.
  for (const UINT flag : {LVNI_SELECTED, LVNI_FOCUSED}) {
    const int marked = ListView_GetNextItem(window, -1, flag);
    if (marked >= 0 && marked != control.selection) ListView_SetItemState(window, marked, 0, flag);
  }
  if (control.selection >= 0 && control.selection < static_cast<int>(control.rows.size())) {
    ListView_SetItemState(window, control.selection, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void Lists::ApplyColors(ControlId list) {
  HWND window = windows_.Get(list);
  if (window == nullptr) return;
  const Color text = tree_.Get(list).text;
  ListView_SetTextColor(window, text != kDefaultColor ? text : kListText);
  InvalidateRect(window, nullptr, TRUE);
}

void Lists::ApplyBackgroundFile(ControlId list) {
  State& state = states_[list];
  state.backgroundTile.Reset();
  state.backgroundTileHeight = 0;
  HWND window = windows_.Get(list);
  if (window == nullptr) return;
  InvalidateRect(window, nullptr, TRUE);
  const GbText& path = tree_.Get(list).backgroundFile;
  if (path.empty()) return;
  std::unique_ptr<PictureImage> picture = PictureImage::Load(ToWide(path));
  if (!picture) return;
  // One strip as wide as the list, so a paint copies a few strips, not hundreds of tiles. The
  // tiles are drawn at the window's scale, so that the stripes stay with the rows.
  const DpiScale scale = windows_.Scale();
  const int width = std::max(windows_.PixelPlace(list).width, 1);
  const int tileWidth = std::max(scale.ToPixels(picture->Width()), 1);
  const int height = std::max(scale.ToPixels(picture->Height()), 1);
  UniqueBitmap strip;
  MemoryDc dc;
  {
    WindowDc screen(window);
    if (!screen) return;
    strip = UniqueBitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    dc = MemoryDc(screen.Get());
  }
  // The picture is scaled once, then copied across.
  const UniqueBitmap tile = picture->ToBitmap(tileWidth, height, {0, 0, tileWidth, height});
  MemoryDc tileDc(dc.Get());
  if (!strip || !dc || !tile || !tileDc) return;
  {
    SelectedObject selected(dc.Get(), strip.Get());
    SelectedObject selectedTile(tileDc.Get(), tile.Get());
    for (int x = 0; x < width; x += tileWidth) {
      BitBlt(dc.Get(), x, 0, tileWidth, height, tileDc.Get(), 0, 0, SRCCOPY);
    }
  }
  state.backgroundTile = std::move(strip);
  state.backgroundTileHeight = height;
}

void Lists::PaintBackground(ControlId list, HDC dc, const RECT& area) {
  const State& state = states_[list];
  if (!state.backgroundTile || state.backgroundTileHeight <= 0) {
    FillSolid(dc, area, kListBackground);
    return;
  }
  // The picture scrolls with the rows, so each row keeps its stripe.
  const int top = ListView_GetTopIndex(windows_.Get(list));
  const int height = state.backgroundTileHeight;
  const int rowHeight = rowHeight_ > 0 ? rowHeight_ : windows_.Scale().ToPixels(kRowHeight);
  int y = -((top * rowHeight) % height);
  MemoryDc source(dc);
  if (!source) return;
  SelectedObject selected(source.Get(), state.backgroundTile.Get());
  for (; y < area.bottom; y += height) {
    if (y + height <= area.top) continue;
    BitBlt(dc, area.left, y, area.right - area.left, height, source.Get(), area.left, 0, SRCCOPY);
  }
}

bool Lists::OnNotify(ControlId list, NMHDR* header, LRESULT& result) {
  switch (header->code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
      const std::vector<ListRow>& rows = tree_.Get(list).rows;
      if (item.iItem < 0 || item.iItem >= static_cast<int>(rows.size())) return false;
      const ListRow& row = rows[item.iItem];
      if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        const std::wstring text = ToWide(item.iSubItem == 0 ? row.comment : row.displayText);
        wcsncpy(item.pszText, text.c_str(), static_cast<std::size_t>(item.cchTextMax - 1));
        item.pszText[item.cchTextMax - 1] = L'\0';
      }
      if ((item.mask & LVIF_IMAGE) != 0) item.iImage = row.image;
      result = 0;
      return true;
    }
    case NM_CUSTOMDRAW: {
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        RECT client{};
        GetClientRect(header->hwndFrom, &client);
        PaintBackground(list, draw->nmcd.hdc, client);
        result = CDRF_NOTIFYITEMDRAW;
        return true;
      }
      if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return false;
      // The selected row (the one under the pointer) is marked the same way whether or not
      // the list has the focus, which it never has.
      const int row = static_cast<int>(draw->nmcd.dwItemSpec);
      if (ListView_GetItemState(header->hwndFrom, row, LVIS_SELECTED) != 0) {
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(header->hwndFrom, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&bounds));
        FillSolid(draw->nmcd.hdc, bounds, kSelectedRow);
        draw->clrTextBk = CLR_NONE;
      }
      // The list's theme draws its own hover and selection looks where the system honours
      // it (Wine does not): the rows look only as drawn here.
      draw->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS | CDIS_HOT);
      const std::vector<ListRow>& rows = tree_.Get(list).rows;
      if (row >= 0 && row < static_cast<int>(rows.size()) && !rows[row].marks.empty()) {
        DrawMarkedRow(list, header->hwndFrom, draw->nmcd.hdc, row, draw->clrText);
        result = CDRF_SKIPDEFAULT;
        return true;
      }
      result = CDRF_DODEFAULT;
      return true;
    }
    default:
      return false;
  }
}

void Lists::DrawMarkedRow(ControlId list, HWND window, HDC dc, int row, COLORREF color) {
  const ListRow& content = tree_.Get(list).rows[row];
  RECT icon{LVIR_ICON, 0, 0, 0};
  RECT label{LVIR_LABEL, 0, 0, 0};
  SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
  SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
  if (HIMAGELIST images = ListView_GetImageList(window, LVSIL_SMALL)) {
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(images, &width, &height);
    ImageList_Draw(images, content.image, dc, icon.left, icon.top + (icon.bottom - icon.top - height) / 2,
                   ILD_TRANSPARENT);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  // The comment in pieces, each marked one in bold, clipped at the column's edge.
  int x = label.left + windows_.Scale().ToPixels(3);
  const auto drawPiece = [&](std::size_t from, std::size_t to, bool marked) {
    if (from >= to || x >= label.right) return;
    const std::wstring piece = ToWide(std::string_view(content.comment).substr(from, to - from));
    SelectedObject font(dc, marked ? fonts_.Get(0, true) : fonts_.WindowFont());
    RECT place{x, label.top, label.right, label.bottom};
    DrawTextW(dc, piece.c_str(), static_cast<int>(piece.size()), &place,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SIZE size{};
    GetTextExtentPoint32W(dc, piece.c_str(), static_cast<int>(piece.size()), &size);
    x += size.cx;
  };
  std::size_t at = 0;
  for (const auto& [first, second] : content.marks) {
    const std::size_t end = std::min(second, content.comment.size());
    drawPiece(at, std::min(first, end), false);
    drawPiece(std::max(first, at), end, true);
    at = std::max(at, end);
  }
  drawPiece(at, content.comment.size(), false);
}

std::optional<LRESULT> Lists::OnInput(ControlId list, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  State& state = states_[list];
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      PaintBackground(list, reinterpret_cast<HDC>(wParam), client);
      return 1;
    }
    // The list view would take the focus on a press, which activates the window.
    case WM_LBUTTONDOWN:
      state.pressed = true;
      SelectRowByUser(list, HitTestRow(list, x, y));
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;  // a double click delivers once
    case WM_LBUTTONUP:
      if (state.pressed) {
        state.pressed = false;
        events_.Raise({EventKind::kClicked, list, x, y, HitTestRow(list, x, y)});
      }
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      events_.Raise({EventKind::kButtonDown, list, x, y, 2});
      return 0;
    case WM_RBUTTONUP:
      events_.Raise({EventKind::kButtonUp, list, x, y, 2});
      return 0;
    case WM_CONTEXTMENU:
      return 0;
    case WM_MOUSEMOVE:
      wheel_.WatchOver(window);
      return std::nullopt;
    case WM_MOUSELEAVE:
      wheel_.StopWatching();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void Lists::SelectRowByUser(ControlId list, int row) {
  if (tree_.Get(list).selection == row) return;
  events_.UserSelectedItem(list, row);
  ApplySelection(list);
}

int Lists::HitTestRow(ControlId list, int x, int y) const {
  HWND window = windows_.Get(list);
  if (window == nullptr) return -1;
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  SendMessageW(window, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  const int rows = static_cast<int>(tree_.Get(list).rows.size());
  return hit.iItem >= 0 && hit.iItem < rows ? hit.iItem : -1;
}

}  // namespace quillo
