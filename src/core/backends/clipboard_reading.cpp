/*
 * Snapshots the listed formats in list order and stops at the first budget that runs out: the
 * format count, the elapsed time or the total bytes. OLE link formats and formats whose data
 * cannot be read are skipped and not counted. Each kept read becomes a ClipboardFormat keyed the
 * way the program writes formats. A stop for time, bytes or a hung owner is logged with the number
 * of formats kept.
 */
#include "core/backends/clipboard_reading.h"

#include <string>

#include "core/storage/diagnostic_log.h"

namespace quillo {
namespace {

constexpr std::string_view kObjectLinkingFormats[] = {
    "DataObject",  "Ole Private Data", "Object Descriptor", "Link Source Descriptor",
    "Embed Source", "Link Source"};

void LogCutShort(std::string_view why, std::size_t taken) {
  LogFailure("保存用户的剪贴板",
             GbText(why) + "，只保存了前 " + std::to_string(taken) + " 个格式，其余的留给系统生成");
}

// A standard format by its meaning, a registered one by its name (ids differ between
// sessions), any other by its id: as the program writes them.
ClipboardFormat AsRead(const ListedFormat& format, std::string data) {
  if (format.standard != StandardFormat::kOther) {
    return {.standard = format.standard, .bytes = std::move(data)};
  }
  if (!format.name.empty()) return {.name = format.name, .bytes = std::move(data)};
  return {.id = format.id, .bytes = std::move(data)};
}

}  // namespace

bool IsObjectLinkingFormat(std::string_view name) {
  for (std::string_view ole : kObjectLinkingFormats) {
    if (name == ole) return true;
  }
  return false;
}

ClipboardContent ReadClipboardWithinBudget(
    const std::vector<ListedFormat>& listed, std::size_t limit,
    const std::function<std::optional<std::string>(std::uint32_t)>& read,
    const std::function<std::uint64_t()>& clock, bool ownerResponds) {
  ClipboardContent content;
  if (!ownerResponds) {
    // An empty list loses nothing, so nothing is logged.
    if (!listed.empty()) LogCutShort("剪贴板的所有者程序没有响应", 0);
    return content;
  }
  const std::uint64_t start = clock();
  std::size_t bytes = 0;
  for (const ListedFormat& format : listed) {
    // Reaching `limit`, including a limit of 0, stops without a log entry.
    if (content.size() >= limit) break;
    if (IsObjectLinkingFormat(format.name)) continue;
    // Time is checked only before each read, so one slow render can run past the budget and its
    // data is still kept.
    if (clock() - start >= kClipboardReadMilliseconds) {
      LogCutShort("读取超过 " + std::to_string(kClipboardReadMilliseconds) + " 毫秒", content.size());
      break;
    }
    std::optional<std::string> data = read(format.id);
    if (!data) continue;
    // The check is a subtraction so that a huge format cannot overflow a sum, and `bytes` never
    // passes the budget. With 30 MB taken and a 3 MB format next, 3 > 2, so reading stops there.
    if (data->size() > kClipboardReadBytes - bytes) {
      LogCutShort("数据超过 " + std::to_string(kClipboardReadBytes >> 20) + " MB", content.size());
      break;
    }
    bytes += data->size();
    content.push_back(AsRead(format, std::move(*data)));
  }
  return content;
}

}  // namespace quillo
