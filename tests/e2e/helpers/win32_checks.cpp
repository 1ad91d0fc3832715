// Checks of the Win32 backend on a real (or Wine's) Windows: files, registry, the instance
// marker, event waits, UI-thread marshalling, the own window, the tray icon, the mouse hook
// and the pure conversions.
// Prints one line per failed check and a summary; exit code 1 when anything failed.
// It uses its own registry key, marker name and temporary folder, never the program's.
#include <windows.h>

#include <commctrl.h>
#include <sddl.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"
#include "delivery/clipboard_formats.h"
#include "delivery/clipboard_snapshot.h"
#include "win32/base/call_forward_message.h"
#include "win32/base/long_path.h"
#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"
#include "win32/base/window_dpi.h"
#include "win32/clipboard/win32_clipboard.h"
#include "win32/desktop/win32_event_loop.h"
#include "win32/desktop/win32_other_windows.h"
#include "win32/desktop/win32_program_window.h"
#include "win32/desktop/win32_shell.h"
#include "win32/desktop/win32_vault.h"
#include "win32/input/win32_keyboard.h"
#include "win32/input/mouse_hook_thread.h"
#include "win32/widgets/balloon.h"
#include "win32/widgets/tray.h"
#include "win32/widgets/win32_widgets.h"

namespace {

using quillo::GbText;

// Both counters are shared by every Check call. wmain prints them at the end and turns any failure
// into exit code 1.
int failures = 0;
int checks = 0;

// Every check is counted, but only a failure prints anything, so a clean run shows just the
// summary. A failed check is known in the output only by its `what` text, which is why each
// description differs.
void Check(bool ok, const char* what) {
  ++checks;
  if (ok) return;
  ++failures;
  std::printf("FAIL %s\n", what);
}

// KeyPressInputs is expected to press its keys in order and release them in reverse. A second list
// names keys the user already holds, and these are released first. The table below spells out
// Ctrl+V as Ctrl down, V down, V up, Ctrl up.
void CheckKeyPresses() {
  const std::vector<INPUT> inputs = quillo::KeyPressInputs({VK_CONTROL, 'V'});
  const WORD expectedKeys[] = {VK_CONTROL, 'V', 'V', VK_CONTROL};
  const bool expectedUp[] = {false, false, true, true};
  // The size test gates the loop, so a wrong count fails the check without indexing past the four
  // expected entries.
  bool ok = inputs.size() == 4;
  for (std::size_t i = 0; ok && i < inputs.size(); ++i) {
    // Each entry must be a keyboard input with the expected key and the key-up flag exactly where
    // expectedUp says. It must also have no extended flag, since neither Ctrl nor V counts as an
    // extended key here.
    ok = inputs[i].type == INPUT_KEYBOARD && inputs[i].ki.wVk == expectedKeys[i] &&
         ((inputs[i].ki.dwFlags & KEYEVENTF_KEYUP) != 0) == expectedUp[i] &&
         (inputs[i].ki.dwFlags & KEYEVENTF_EXTENDEDKEY) == 0;
  }
  Check(ok, "Ctrl+V goes down Ctrl, V and comes up V, Ctrl");
  // VK_RCONTROL is passed as a key the user holds. Three entries are expected: right Ctrl released
  // first with the extended flag, then Enter down and Enter up. The held key is not pressed again
  // afterwards.
  const std::vector<INPUT> held = quillo::KeyPressInputs({VK_RETURN}, {VK_RCONTROL});
  Check(held.size() == 3 && held[0].ki.wVk == VK_RCONTROL &&
            (held[0].ki.dwFlags & KEYEVENTF_KEYUP) && (held[0].ki.dwFlags & KEYEVENTF_EXTENDEDKEY) &&
            held[1].ki.wVk == VK_RETURN,
        "a right Ctrl the user holds goes up first, as an extended key");
  // An empty key list must give no INPUT entries at all, not a stray release.
  Check(quillo::KeyPressInputs({}).empty(), "no keys give no input");
  // Unlike Ctrl and V above, Delete must carry the extended flag on both its down entry and its up
  // entry.
  const std::vector<INPUT> del = quillo::KeyPressInputs({VK_DELETE});
  Check(del.size() == 2 && (del[0].ki.dwFlags & KEYEVENTF_EXTENDEDKEY) &&
            (del[1].ki.dwFlags & KEYEVENTF_EXTENDEDKEY),
        "Delete is sent as an extended key");
}

// Each case maps the program's own key value to a Windows virtual-key code. FunctionKey(9) must
// give VK_F10, one above its argument, while kF1 and kF8 are named directly.
void CheckKeyCodes() {
  struct Case {
    quillo::Key key;
    int virtualKey;
  };
  const Case cases[] = {
      {quillo::Key::kBackspace, VK_BACK}, {quillo::Key::kEnter, VK_RETURN},
      {quillo::Key::kControl, VK_CONTROL}, {quillo::Key::kA, 'A'}, {quillo::Key::kV, 'V'},
      {quillo::Key::kF1, VK_F1}, {quillo::Key::kF8, VK_F8}, {quillo::FunctionKey(9), VK_F10},
      {quillo::Key::kEscape, VK_ESCAPE}, {quillo::Key::kUp, VK_UP}, {quillo::Key::kDown, VK_DOWN},
      {quillo::LetterKey('F'), 'F'}, {quillo::Key::kZ, 'Z'},
  };
  bool ok = true;
  // After the first mismatch, ok stays false for the rest of the loop. The failure message does
  // not say which case it was.
  for (const Case& c : cases) ok = ok && quillo::VirtualKeyOf(c.key) == c.virtualKey;
  Check(ok, "each key is pressed by its virtual-key code");
  // Modifier flags are combined by bit-or on both sides, and zero must map to zero, so a hotkey
  // without modifiers registers with none.
  Check(quillo::HotkeyModifiersOf(quillo::kWithControl | quillo::kWithAlt) == (MOD_CONTROL | MOD_ALT) &&
            quillo::HotkeyModifiersOf(quillo::kWithShift) == MOD_SHIFT && quillo::HotkeyModifiersOf(0) == 0,
        "a hotkey's modifiers are registered by their flags");
}

// ClassNameToGb is expected to convert a class name to GB18030 and cut it to 49 bytes. A character
// that would straddle the cut is dropped whole rather than split.
void CheckClassNames() {
  struct Case {
    std::wstring name;
    GbText expected;
    const char* what;
  };
  // Worked numbers for the two straddling cases. 25 copies of 窗 take 50 bytes at two bytes each,
  // so the 49-byte cut falls inside the 25th and 24 remain. 47 letters plus the emoji take 47 + 4
  // = 51 bytes, so the cut falls inside the emoji and only the letters remain.
  const Case cases[] = {
      {L"TXGuiFoundation", "TXGuiFoundation", "a short ASCII class name is kept"},
      {std::wstring(49, L'a'), std::string(49, 'a'), "49 bytes fit"},
      {std::wstring(60, L'a'), std::string(49, 'a'), "a long name is cut to 49 bytes"},
      {L"聊天窗口", "聊天窗口", "Chinese names become GB18030"},
      {std::wstring(25, L'窗'), [] { std::string s; for (int i = 0; i < 24; ++i) s += "窗"; return s; }(),
       "a double-byte character across the cut is dropped whole"},
      {std::wstring(47, L'a') + L"\U0001F600", std::string(47, 'a'),
       "a four-byte character across the cut is dropped whole"},
  };
  for (const Case& c : cases) Check(quillo::ClassNameToGb(c.name) == c.expected, c.what);
}

// A backslash is added only when one is missing. The empty path is the edge case: it stays empty
// instead of becoming a lone backslash, which would name a root.
void CheckTrailingBackslash() {
  Check(quillo::WithTrailingBackslash(L"C:\\x") == L"C:\\x\\", "a backslash is added");
  Check(quillo::WithTrailingBackslash(L"C:\\x\\") == L"C:\\x\\", "a present backslash stays one");
  Check(quillo::WithTrailingBackslash(L"").empty(), "an empty path stays empty");
}

// longTail pushes every long case past 260 characters, the MAX_PATH bound at which the prefixed
// form is needed. The short case must come back unchanged.
void CheckLongPathForm() {
  const std::wstring longTail(260, L'a');
  struct Case {
    std::wstring path;
    std::wstring expected;
    const char* what;
  };
  const Case cases[] = {
      {L"C:\\short\\x.txt", L"C:\\short\\x.txt", "a short path stays plain"},
      {L"C:\\" + longTail, L"\\\\?\\C:\\" + longTail, "a long drive path takes the \\\\?\\ form"},
      {L"\\\\server\\share\\" + longTail, L"\\\\?\\UNC\\server\\share\\" + longTail,
       "a long network path takes the \\\\?\\UNC\\ form"},
      {L"C:/d/" + longTail, L"\\\\?\\C:\\d\\" + longTail,
       "slashes become backslashes in the long form"},
      {L"\\\\?\\C:\\" + longTail, L"\\\\?\\C:\\" + longTail, "a prefixed path stays as it is"},
      {L"rel\\" + longTail, L"rel\\" + longTail, "a relative path stays as it is"},
  };
  for (const Case& c : cases) Check(quillo::LongPathForm(c.path) == c.expected, c.what);
}

// Wine's ntdll exports wine_get_version and the Windows one does not. Finding that export is
// enough to tell the two apart without reading any version.
bool RunsUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A folder that cannot be searched gives an empty list, the same as an empty folder. The . and ..
// entries are left out, so the size counts real entries only.
std::vector<std::wstring> NamesIn(const GbText& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((quillo::ToWide(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..") {
      names.push_back(found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// The work folder is named after this process id, so concurrent runs do not share it. Its Chinese
// name, and the emoji in the file name, send the GB-to-wide conversion through non-ASCII text on
// every call.
void CheckFiles(quillo::Win32Shell& shell) {
  using quillo::File;
  using quillo::FileMode;
  const GbText folder = shell.FolderPath(quillo::SpecialFolder::kTemp) + "Quillo检查" +
                        std::to_string(GetCurrentProcessId());
  // This check guards against leftovers: if the folder already existed, the later checks could
  // pass on old files.
  Check(!quillo::PathExists(folder), "a new folder does not exist yet");
  Check(quillo::CreateFolder(folder) && quillo::IsFolder(folder), "a folder with a Chinese name is created");
  Check(quillo::CreateFolder(folder), "creating an existing folder succeeds");
  // CreateFolder makes one level only. With 无 missing, asking for 无\有 must fail instead of
  // creating both levels.
  Check(!quillo::CreateFolder(folder + "\\无\\有"), "only one folder level is created");

  const GbText path = folder + "\\数据😀.edb";
  // kCreateNew is expected to make the file, and the very next call with the same mode must fail.
  // This is how a fresh file is told apart from one already there.
  std::optional<File> file = File::Open(path, FileMode::kCreateNew);
  Check(file.has_value(), "a new file is created");
  Check(!File::Open(path, FileMode::kCreateNew), "creating an existing file fails");
  Check(quillo::PathExists(path) && !quillo::IsFolder(path), "the file exists and is no folder");
  // The first write fills offsets 0 to 4, and the write at offset 10 leaves a gap at 5 to 9. The
  // size therefore becomes 10 + 1 = 11.
  Check(file && file->WriteAt(0, "hello", 5) && file->WriteAt(10, "x", 1), "writes at offsets");
  Check(file && file->Size() == 11u, "a write past the end grows the file");
  char buffer[11] = {};
  // Bytes 0 to 4 hold hello, 5 to 9 the zero-filled gap and byte 10 the x. The comparison uses an
  // explicit length of 11 because of the embedded zeros.
  Check(file && file->ReadAt(0, buffer, 11) && std::string(buffer, 11) == std::string("hello\0\0\0\0\0x", 11),
        "the gap reads as zero bytes");
  // Offset 8 plus 5 bytes reaches 13, past the 11-byte end. A read that would come up short counts
  // as a failure, not as a partial read.
  Check(file && !file->ReadAt(8, buffer, 5), "a read past the end fails");
  // After Truncate(3) only hel remains, which is what the second handle below must read.
  Check(file && file->Truncate(3) && file->Size() == 3u, "truncation shortens the file");
  Check(file && file->Sync(), "sync succeeds");

  // Another handle on the same file, open while the file is replaced.
  std::optional<File> reader = File::Open(path, FileMode::kRead);
  // The read-only handle is opened while the read-write one is still open, and it must see the
  // same three bytes.
  Check(reader && reader->ReadAt(0, buffer, 3) && std::string(buffer, 3) == "hel",
        "a second handle reads the same file");
  // A handle opened with kRead must refuse to write.
  Check(reader && !reader->WriteAt(0, "x", 1), "a read-only handle cannot write");
  const std::string replacement = "新的内容";
  // The expected outcome depends on the platform. Under Wine the replacement must fail and hel
  // must survive. On Windows it must succeed even though reader still holds the file open.
  if (RunsUnderWine()) {
    // Wine 8 has no POSIX-semantics rename, and a classic rename refuses an open target.
    Check(!quillo::WriteFileAtomically(path, replacement) && quillo::ReadWholeFile(path) == "hel",
          "under Wine, a file open elsewhere keeps its old bytes when it cannot be replaced");
  } else {
    Check(quillo::WriteFileAtomically(path, replacement) && quillo::ReadWholeFile(path) == replacement,
          "a file open elsewhere is replaced atomically");
  }
  // Both handles close here, before the folder is listed and before the closed-file replacement
  // below.
  reader.reset();
  file.reset();
  // A single entry means that whatever the atomic write made beside the target is gone. This holds
  // both after the Windows success and after the Wine refusal above.
  Check(NamesIn(folder).size() == 1, "no temporary file is left beside the file");
  Check(quillo::WriteFileAtomically(path, replacement) && quillo::ReadWholeFile(path) == replacement,
        "a closed file is replaced atomically");

  const GbText other = folder + "\\另一个.txt";
  // The empty file is the edge case here. ReadWholeFile must give an empty string, which is
  // distinct from the nullopt a missing file gives further down.
  Check(quillo::WriteFileAtomically(other, "") && quillo::ReadWholeFile(other) == "",
        "an empty file is written and read");
  // RenameOver must replace an existing target: the source disappears and path then holds the
  // empty content.
  Check(quillo::RenameOver(other, path) && !quillo::PathExists(other) &&
            quillo::ReadWholeFile(path) == "",
        "a rename replaces the target");
  Check(quillo::DeleteFileAt(path) && !quillo::PathExists(path), "a file is deleted");
  // A missing file must fail in every mode, kReadWrite included, so opening for writing does not
  // create it.
  Check(!quillo::ReadWholeFile(path) && !File::Open(path, FileMode::kRead) &&
            !File::Open(path, FileMode::kReadWrite),
        "a missing file does not open");
  // Deleting must report false for a file that is already gone.
  Check(!quillo::DeleteFileAt(path), "deleting a missing file fails");
  // By now only the emptied folder is left. RemoveDirectoryW fails quietly if anything still
  // remains in it.
  RemoveDirectoryW(quillo::ToWide(folder).c_str());
}

void CheckLongPaths(quillo::Win32Shell& shell) {
  // Nested folders with 60-character names are built until the path passes 320 characters, well
  // beyond MAX_PATH.
  const GbText base = shell.FolderPath(quillo::SpecialFolder::kTemp) + "Quillo长路径" +
                      std::to_string(GetCurrentProcessId());
  std::vector<GbText> folders{base};
  // Each step adds 61 characters, a backslash plus 60 d's. The loop stops at the first folder at
  // least 320 long, so the number of levels depends on how long the temporary folder's path is.
  while (folders.back().size() < 320) {
    folders.push_back(folders.back() + "\\" + std::string(60, 'd'));
  }
  // Wine takes plain paths past MAX_PATH as Windows does not; a name that only the "\\?\"
  // form keeps as it is (a trailing space) shows which form reached the system.
  folders.back() += ' ';
  // made stops calling CreateFolder after the first failure, because a deeper level cannot be made
  // without its parent.
  bool made = true;
  for (const GbText& folder : folders) made = made && quillo::CreateFolder(folder);
  const GbText file = folders.back() + "\\条目文件.txt";
  Check(made && quillo::IsFolder(folders.back()), "folders past 260 characters are made");
  Check(quillo::WriteFileAtomically(file, "long") && quillo::PathExists(file) &&
            quillo::ReadWholeFile(file) == "long",
        "a file past 260 characters is written, exists and reads back");
  Check(quillo::DeleteFileAt(file) && !quillo::PathExists(file), "it is deleted");
  // The file is written again, so the tree walk and the removal below have something at the
  // deepest level.
  quillo::WriteFileAtomically(file, "long");
  // The items are expected to be every folder below base plus the file, with base itself not
  // listed. That is why the count equals folders.size(): one fewer folder, plus the file. The file
  // comes last.
  const std::optional<std::vector<quillo::FolderItem>> tree = quillo::WalkFolder(base, 100);
  Check(tree && tree->size() == folders.size() && tree->back().name.ends_with("条目文件.txt"),
        "a tree past 260 characters is listed down to its deepest file");
  Check(quillo::DeleteFolderTree(base) && !quillo::PathExists(base),
        "a tree past 260 characters is removed whole");
  DeleteFileW(quillo::LongPathForm(quillo::ToWide(file)).c_str());  // what a failed removal left
  // Folders are removed deepest first, because a folder must be empty before RemoveDirectoryW
  // takes it. The long form is needed for names past MAX_PATH and for the trailing space. Each
  // call fails quietly if the tree is already gone.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    RemoveDirectoryW(quillo::LongPathForm(quillo::ToWide(*folder)).c_str());
  }
}

void CheckRegistry(quillo::Win32Shell& shell) {
  // The key is the test's own, under HKEY_CURRENT_USER, and is given in GB18030 like every shell
  // path. The value mixes Chinese, a space and an emoji, so the conversion is exercised in both
  // directions.
  const GbText key = "Software\\Quillo检查\\配置";
  const GbText value = "C:\\用户\\数据 😀";
  // A missing value and an empty value both read as empty text, so ReadRegistryText alone cannot
  // tell them apart. DeleteRegistryValue failing on a missing value is what shows presence.
  Check(shell.ReadRegistryText(key, "数据文件夹").empty(), "a missing value reads as empty");
  Check(shell.WriteRegistryText(key, "数据文件夹", value), "a value is written");
  Check(shell.ReadRegistryText(key, "数据文件夹") == value, "the value reads back exactly");
  Check(shell.WriteRegistryText(key, "数据文件夹", ""), "an empty value is written");
  Check(shell.ReadRegistryText(key, "数据文件夹").empty(), "the empty value reads as empty");
  Check(shell.DeleteRegistryValue(key, "数据文件夹"), "the value is deleted");
  Check(!shell.DeleteRegistryValue(key, "数据文件夹"), "deleting a missing value fails");
  // RegDeleteTreeW removes the test key's parent and everything below it, so the run leaves
  // nothing in the registry.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quillo检查");
}

void CheckInstanceMarker(HINSTANCE instance) {
  // The marker name carries this process id, so it cannot meet a running Quillo's marker or that
  // of another checks run. first and second are two program-window objects in one process, playing
  // two instances.
  const GbText name = "quillo.check." + std::to_string(GetCurrentProcessId());
  quillo::Win32Clipboard clipboard(instance);
  quillo::Win32ProgramWindow first(clipboard);
  quillo::Win32ProgramWindow second(clipboard);
  HWND firstWindow = CreateWindowExW(0, L"STATIC", L"first instance", WS_POPUP, 0, 0, 10, 10,
                                     nullptr, nullptr, instance, nullptr);
  first.SetHandle(firstWindow);
  // InstanceMarkerExists is expected both to look for the marker and, when it finds none, to take
  // it. A false here therefore means that first now holds the marker.
  Check(!first.InstanceMarkerExists(name),
        "the first instance finds no marker and holds it at once");
  Check(first.CreateInstanceMarker(name), "creating the marker it holds succeeds");
  // Asking again as the holder must still give false: an instance's own marker does not count as
  // another instance running.
  Check(!first.InstanceMarkerExists(name), "an instance does not find itself running");
  Check(second.InstanceMarkerExists(name), "a second instance finds the marker");
  HANDLE sessionMarker = OpenFileMappingW(FILE_MAP_READ, FALSE, quillo::ToWide("Local\\" + name).c_str());
  Check(sessionMarker != nullptr, "the marker is in the logon session's namespace");
  if (sessionMarker != nullptr) CloseHandle(sessionMarker);

  // second asks the marker's holder to come forward. The registered CallForwardMessage must land
  // in firstWindow's queue, and PeekMessageW filters on exactly that message.
  second.CallRunningInstanceForward(name);
  MSG message;
  Check(PeekMessageW(&message, firstWindow, quillo::CallForwardMessage(), quillo::CallForwardMessage(),
                     PM_REMOVE) != FALSE,
        "a second start calls the first instance's window forward");
  DestroyWindow(firstWindow);

  // A first instance with higher rights: its marker denies this user every access.
  const GbText guarded = name + ".elevated";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;GA;;;WD)", SDDL_REVISION_1,
                                                       &descriptor, nullptr);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  // The mapping made with that descriptor exists under the guarded name, yet this user is denied
  // every access to it.
  HANDLE elevated = CreateFileMappingW(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0, 8,
                                       quillo::ToWide("Local\\" + guarded).c_str());
  // A marker that exists but cannot be opened must count as running. That way a second start does
  // not take over from a first instance it cannot look into.
  Check(elevated != nullptr && second.InstanceMarkerExists(guarded),
        "an instance whose marker cannot be opened counts as running");
  second.CallRunningInstanceForward(guarded);  // cannot reach it: nothing happens, no crash
  // The descriptor from ConvertStringSecurityDescriptorToSecurityDescriptorW is released with
  // LocalFree, as that function requires.
  if (elevated != nullptr) CloseHandle(elevated);
  LocalFree(descriptor);
}

void CheckForeignTaskMessages(quillo::Win32EventLoop& loop) {
  // The task window is a message-only window under HWND_MESSAGE, found by a class name any process
  // can search for. Its wake-up message is registered by name, so any program can post it too.
  HWND taskWindow = FindWindowExW(HWND_MESSAGE, nullptr, L"Quillo.UiTasks", nullptr);
  Check(taskWindow != nullptr, "the task window can be found, as by any program");
  // What another program could post: the public message with a pointer of its choosing.
  const UINT runTask = RegisterWindowMessageW(L"Quillo.RunOnUiThread");
  // The wParam and lParam are arbitrary values chosen here. The check needs only that the post
  // succeeds and that the loop survives handling it.
  Check(PostMessageW(taskWindow, runTask, 0x1234, static_cast<LPARAM>(0x7FFF0000DEADBEEF)) != FALSE,
        "a foreign wake-up is posted");
  // Were the pointer called or freed, the program would crash here, without its summary.
  loop.WaitProcessingEvents(30);

  bool ran = false;
  // A real task, posted from a worker after the foreign message, must still run. This shows the
  // foreign message left the task mechanism working.
  loop.StartWorker([&] { loop.RunOnUiThread([&] { ran = true; }); });
  // The wait runs in 10 ms steps for at most 200 steps, about 2 s, and stops as soon as the task
  // has set ran.
  for (int i = 0; i < 200 && !ran; ++i) loop.WaitProcessingEvents(10);
  Check(ran, "tasks from other threads still run after a foreign wake-up");
}

// A clipboard block's bytes, or "<nothing>" when there is none.
std::string GlobalText(HANDLE data) {
  // A null handle and a block that cannot be locked both give the same marker text. None of the
  // expected byte strings in these checks equals it.
  if (data == nullptr) return "<nothing>";
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (bytes == nullptr) return "<nothing>";
  // The whole block is taken, embedded zeros included. Its length comes from GlobalSize, not from
  // a terminator.
  std::string text(bytes, GlobalSize(data));
  GlobalUnlock(data);
  return text;
}

// The clipboard's DWORD under a registered name, or -1 when the format is missing.
long long RegisteredDword(const wchar_t* name) {
  // -1 lies outside a DWORD's range. It can stand for a missing format without colliding with any
  // stored value, 0 included.
  long long value = -1;
  if (!OpenClipboard(nullptr)) return value;
  HANDLE data = GetClipboardData(RegisterClipboardFormatW(name));
  // A block shorter than four bytes is treated as missing, so nothing is read past its end.
  if (data != nullptr && GlobalSize(data) >= sizeof(DWORD)) {
    if (const void* bytes = GlobalLock(data)) {
      value = *static_cast<const DWORD*>(bytes);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return value;
}

void CheckClipboardSnapshot(quillo::Win32Clipboard& clipboard) {
  // The Unicode text is UTF-16LE with its terminator: h, i and a zero unit make six bytes. It sits
  // beside a registered format and the OLE private format.
  const quillo::ClipboardContent copy = {
      {.standard = quillo::StandardFormat::kUnicodeText, .bytes = std::string("h\0i\0\0\0", 6)},
      {.name = "Quillo检查格式", .bytes = "abc"},
      {.name = "Ole Private Data", .bytes = "ptr"}};
  Check(clipboard.WriteClipboard(copy), "a copy with an OLE format is put on the clipboard");
  quillo::ClipboardSnapshot snapshot;
  Check(quillo::SaveClipboard(clipboard, snapshot), "the clipboard is saved");
  bool ole = false, named = false;
  for (const quillo::ClipboardFormat& format : snapshot.formats) {
    ole = ole || format.name == "Ole Private Data";
    named = named || (format.name == "Quillo检查格式" && format.bytes == "abc");
  }
  // The snapshot must keep the registered format with its bytes and must leave out the OLE private
  // format.
  Check(named && !ole, "the snapshot keeps the registered format and leaves the OLE one out");
  Check(clipboard.WriteClipboard(quillo::TextFormats("投递")), "a delivery's text replaces it");
  Check(quillo::RestoreClipboard(clipboard, snapshot), "the copy is put back");
  // After the restore, both named formats must hold a DWORD of 0. The monitor-exclusion format
  // must be absent, read as -1. This combination keeps the restore out of history and the cloud
  // while monitors still see it.
  Check(RegisteredDword(L"CanIncludeInClipboardHistory") == 0 &&
            RegisteredDword(L"CanUploadToCloudClipboard") == 0,
        "the restore is kept out of clipboard history and the cloud clipboard");
  Check(RegisteredDword(L"ExcludeClipboardContentFromMonitorProcessing") == -1,
        "the restore is no delivery: monitors see it");
  // ClipboardText is expected to give GB text without the terminator. The six restored UTF-16
  // bytes therefore read as hi.
  Check(clipboard.ClipboardText() == "hi", "the user's text is back");
}

// What another program finds on the clipboard under the system's id, or "<nothing>".
std::string SystemFormatBytes(UINT id) {
  // The format is read by its numeric system id, as a program without this code would read it. A
  // clipboard that cannot be opened gives the same marker as an empty slot.
  if (!OpenClipboard(nullptr)) return "<nothing>";
  std::string bytes = GlobalText(GetClipboardData(id));
  CloseClipboard();
  return bytes;
}

// Puts `bytes` alone on the clipboard under the system's id, as another program does.
bool PutSystemFormat(UINT id, const std::string& bytes) {
  // A message-only window owns the clipboard for this write, because EmptyClipboard hands
  // ownership to the window that opened it. The window is destroyed once the clipboard is closed.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                               nullptr);
  bool placed = false;
  if (OpenClipboard(owner)) {
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // The block is locked only if allocation succeeded. A failed lock leaves placed false.
    if (void* data = block != nullptr ? GlobalLock(block) : nullptr) {
      std::memcpy(data, bytes.data(), bytes.size());
      GlobalUnlock(block);
      // After a successful SetClipboardData the system owns the block. That is why only a block
      // that was not placed is freed below.
      placed = SetClipboardData(id, block) != nullptr;
    }
    if (!placed && block != nullptr) GlobalFree(block);
    CloseClipboard();
  }
  DestroyWindow(owner);
  return placed;
}

bool Holds(const std::optional<quillo::ClipboardContent>& content,
           const quillo::ClipboardFormat& format) {
  // The search relies on ClipboardFormat's equality to find the format among what was read. A
  // nullopt read holds nothing.
  return content && std::find(content->begin(), content->end(), format) != content->end();
}

// A 1x1 device-independent bitmap: its header, then one 32-bit pixel.
std::string OnePixelBitmap() {
  // Describes one 32-bit pixel with BI_RGB, so no color table follows. The DIB is the 40-byte
  // header plus 4 pixel bytes.
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 1;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = 4;
  // DIB pixel bytes are stored blue, green, red, then the fourth byte. The bytes 10 20 30 are
  // therefore the color RGB(0x30, 0x20, 0x10), which the picture check later reads from the
  // screen.
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + "\x10\x20\x30\xFF";
}

// The formats the program names by meaning reach other programs under the system's ids, and
// come back by meaning, with no id, whoever put them there.
void CheckStandardFormats(quillo::Win32Clipboard& clipboard) {
  using quillo::StandardFormat;
  // Each case is checked in both directions. First it is written by the program and read by system
  // id. Then it is placed by id, as another program would, and read back by meaning.
  struct Case {
    StandardFormat standard;
    UINT id;
    std::string bytes;
    const char* written;
    const char* read;
  };
  const Case cases[] = {
      {StandardFormat::kText, CF_TEXT, std::string("hi\0", 3),
       "8-bit text is written as CF_TEXT and reads back as written",
       "CF_TEXT from another program reads as 8-bit text"},
      {StandardFormat::kUnicodeText, CF_UNICODETEXT, std::string("h\0i\0\0\0", 6),
       "Unicode text is written as CF_UNICODETEXT and reads back as written",
       "CF_UNICODETEXT from another program reads as Unicode text"},
      {StandardFormat::kFileList, CF_HDROP, quillo::DropFilesBlock({"C:\\检查.txt"}, false),
       "a file list is written as CF_HDROP and reads back as written",
       "CF_HDROP from another program reads as a file list"},
      {StandardFormat::kPicture, CF_DIB, OnePixelBitmap(),
       "a picture is written as CF_DIB and reads back as written",
       "CF_DIB from another program reads as a picture"},
  };
  for (const Case& c : cases) {
    const quillo::ClipboardFormat format{.standard = c.standard, .bytes = c.bytes};
    // The written format must be found among what ReadClipboard returns, given the same argument
    // of 20 as every call in this function.
    Check(clipboard.WriteClipboard({format}) && SystemFormatBytes(c.id) == c.bytes &&
              Holds(clipboard.ReadClipboard(20), format),
          c.written);
    // PutSystemFormat empties the clipboard first, so a match here can only come from the
    // placement by id.
    Check(PutSystemFormat(c.id, c.bytes) && Holds(clipboard.ReadClipboard(20), format), c.read);
  }

  const GbText name = "Quillo检查登记格式";
  const UINT registered = RegisterClipboardFormatW(quillo::ToWide(name).c_str());
  // The registered format must be found under the id RegisterClipboardFormatW gives for the same
  // name. It must also read back by its name alone, with no standard id.
  Check(clipboard.WriteClipboard({{.name = name, .bytes = "xyz"}}) &&
            SystemFormatBytes(registered) == "xyz" &&
            Holds(clipboard.ReadClipboard(20), {.name = name, .bytes = "xyz"}),
        "a registered format is written under its name and reads back by it alone");
}

// Another thread reads CF_UNICODETEXT, opening the clipboard with a window of its own or with
// none, while this one keeps handling messages (the render request is one); the text read.
std::wstring ReadTextFromAnotherThread(quillo::Win32EventLoop& loop, bool withWindow) {
  // text starts as the marker, so a failed open or an empty slot reads as <nothing>. Only the
  // reader thread writes text before the join.
  std::wstring text = L"<nothing>";
  std::atomic<bool> finished = false;
  // The clipboard's promises belong to a window of this thread. A render request can only be
  // answered while this thread handles messages, which WaitProcessingEventsUntil does below.
  std::thread reader([&] {
    HWND window = withWindow ? CreateWindowExW(0, L"STATIC", L"reader", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, nullptr, nullptr)
                             : nullptr;
    if (OpenClipboard(window)) {
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
          // The length is bounded by the block's size in wchar_t units, so a block without a
          // terminator is not read past its end.
          text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
          GlobalUnlock(data);
        }
      }
      CloseClipboard();
    }
    if (window != nullptr) DestroyWindow(window);
    finished = true;
  });
  // Messages are pumped for at most 3000 ms, or until the reader reports it is done. join then
  // waits for the thread whatever the outcome.
  loop.WaitProcessingEventsUntil(3000, [&] { return finished.load(); });
  reader.join();
  return text;
}

void CheckPromisedClipboard(quillo::Win32EventLoop& loop, quillo::Win32Clipboard& clipboard,
                            quillo::Win32OtherWindows& others) {
  // OfferClipboard takes the promised content, marks that are placed at once, and a callback. The
  // callback receives the reading process id, and its bool decides whether the data is rendered
  // for that reader.
  const quillo::ClipboardContent text = {
      {.standard = quillo::StandardFormat::kUnicodeText, .bytes = std::string("o\0k\0\0\0", 6)}};
  // The mark is a registered format of four zero bytes. It reads back below as the DWORD 0.
  const quillo::ClipboardContent mark = {{.name = "Quillo检查标记", .bytes = std::string(4, '\0')}};
  std::vector<std::uint32_t> readers;
  const auto noteReader = [&readers](std::uint32_t reader) {
    readers.push_back(reader);
    return true;
  };
  Check(clipboard.OfferClipboard(text, mark, noteReader), "a promise is put on the clipboard");
  // Offering alone must not cause a render request: readers stays empty until someone asks for the
  // text.
  Check(readers.empty() && RegisteredDword(L"Quillo检查标记") == 0,
        "the marks are there at once and offering renders nothing");
  Check(ReadTextFromAnotherThread(loop, true) == L"ok", "a reader gets the promised text");
  // The reader thread belongs to this process, so the id reported for its window is
  // GetCurrentProcessId.
  Check(readers == std::vector<std::uint32_t>{GetCurrentProcessId()},
        "the render request names the reading window's process");
  // Once rendered, the data sits on the clipboard, so a second reader gets it and readers keeps
  // its single entry.
  Check(ReadTextFromAnotherThread(loop, true) == L"ok" && readers.size() == 1,
        "a second read takes the rendered data without asking again");

  readers.clear();
  Check(clipboard.OfferClipboard(text, mark, noteReader), "a second promise is put on the clipboard");
  // A reader that opened the clipboard without a window leads to the callback receiving 0, since
  // no window's process can be named.
  Check(ReadTextFromAnotherThread(loop, false) == L"ok" &&
            readers == std::vector<std::uint32_t>{0},
        "a reader that opened the clipboard without a window gets the text, unnamed");

  // The owner declines the first reader: it goes without, and the next one is asked for again.
  readers.clear();
  // declineFirst refuses the first request and accepts every later one: readers.size() is 1 on the
  // first call and 2 on the second.
  const auto declineFirst = [&readers](std::uint32_t reader) {
    readers.push_back(reader);
    return readers.size() > 1;
  };
  Check(clipboard.OfferClipboard(text, mark, declineFirst), "a promise for two readers is put there");
  // A declined render leaves the format empty for that read, while the promise stays on the
  // clipboard.
  Check(ReadTextFromAnotherThread(loop, true) == L"<nothing>", "a declined reader gets nothing");
  Check(ReadTextFromAnotherThread(loop, true) == L"ok" && readers.size() == 2,
        "the declined promise stands: the next reader asks again and gets the text");
  // This program saves the clipboard while it holds its own promise: the promise stands.
  readers.clear();
  quillo::ClipboardSnapshot own;
  // This program saving its own clipboard must get the promised bytes without a render request.
  // readers stays empty, so the next outside reader is still asked for.
  Check(clipboard.OfferClipboard(text, mark, noteReader) && quillo::SaveClipboard(clipboard, own) &&
            !own.formats.empty() && own.formats.front().bytes == text.front().bytes &&
            clipboard.ClipboardText() == "ok",
        "this program reads its own promise's data");
  Check(readers.empty() && ReadTextFromAnotherThread(loop, true) == L"ok" && readers.size() == 1,
        "its own reads redeem nothing: the next reader is asked for");

  readers.clear();
  Check(clipboard.OfferClipboard(text, mark, noteReader), "a third promise is put on the clipboard");
  // Other content replaces the promise, so the callback for it is never called and the reader gets
  // the new text.
  Check(clipboard.WriteClipboard(quillo::TextFormats("别的")), "something else replaces it");
  Check(ReadTextFromAnotherThread(loop, true) == L"别的" && readers.empty(),
        "a replaced promise is neither rendered nor reported");

  // The number of logged failures is taken first. The check after the integrity query can then see
  // whether that query logged anything.
  const std::size_t logged = quillo::RecentFailures().size();
  // Falls back to the desktop window when there is no shell window.
  HWND shell = GetShellWindow() != nullptr ? GetShellWindow() : GetDesktopWindow();
  // A shell run by the same user is expected not to be above this process. The failure-count check
  // that follows confirms the answer came from two levels that were actually read.
  Check(!others.RunsAboveOwnIntegrity(reinterpret_cast<quillo::WindowRef>(shell)),
        "the shell runs at no higher level than this one");
  Check(quillo::RecentFailures().size() == logged, "both integrity levels could be read");
}

// A Store app's window in front is a frame of the frame host, the app's own window its child
// from another process. Played here by a frame of this process and the fake chat program,
// started from here, whose window has the app's class.
void CheckStoreAppFrame(HINSTANCE instance, quillo::Win32OtherWindows& others) {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring chat = program;
  // fake_chat.exe is looked for beside this program's own executable. Its arguments include the
  // window class that the lookup below searches for.
  chat = chat.substr(0, chat.find_last_of(L'\\') + 1) + L"fake_chat.exe";
  std::wstring command = L"\"" + chat + L"\" NUL 应用 Windows.UI.Core.CoreWindow";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    Check(false, "the fake chat starts as a Store app");
    return;
  }
  HWND app = nullptr;
  // Polls 100 times at 50 ms, up to about 5 s, for the started program's window to appear.
  for (int attempt = 0; attempt < 100 && app == nullptr; ++attempt) {
    app = FindWindowW(L"Windows.UI.Core.CoreWindow", nullptr);
    if (app == nullptr) Sleep(50);
  }
  WNDCLASSW frameClass{};
  frameClass.lpfnWndProc = DefWindowProcW;
  frameClass.hInstance = instance;
  frameClass.lpszClassName = L"ApplicationFrameWindow";
  RegisterClassW(&frameClass);
  // A top-level window of the frame host's class is made in this process. It becomes the parent of
  // the other process's window below.
  HWND frame = CreateWindowExW(0, L"ApplicationFrameWindow", L"应用", WS_OVERLAPPEDWINDOW, 0, 0,
                               300, 200, nullptr, nullptr, instance, nullptr);
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                               nullptr, instance, nullptr);
  if (app != nullptr) {
    // SetParent does not change the style, so WS_CHILD is set first to make the window a proper
    // child of the frame.
    SetWindowLongPtrW(app, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    SetParent(app, frame);
  }
  const auto ref = [](HWND window) { return reinterpret_cast<quillo::WindowRef>(window); };
  const std::uint32_t own = GetCurrentProcessId();
  // For the frame, the expected list names this process first and then the child's process.
  Check(app != nullptr && others.WindowProcesses(ref(frame)) ==
                              std::vector<std::uint32_t>{own, started.dwProcessId},
        "a Store app's frame names the frame's process, then the app's");
  // A window without a foreign child names its own process only, and a WindowRef of 0 gives an
  // empty list.
  Check(others.WindowProcesses(ref(plain)) == std::vector<std::uint32_t>{own} &&
            others.WindowProcesses(0).empty(),
        "an ordinary window names its own process only");
  // The frame must report the child app's program name, not the name of the process that owns the
  // frame.
  Check(others.WindowProgramName(ref(frame)) == "fake_chat.exe" &&
            others.WindowProgramName(ref(plain)) == "win32_checks.exe",
        "a Store app's frame shows the app's program name");
  bool childListed = false;
  // Each link pairs a process with its parent. fake_chat was started here, so its parent must be
  // this process.
  for (const quillo::ProcessLink& link : others.RunningProcesses()) {
    childListed = childListed || (link.process == started.dwProcessId && link.parent == own);
  }
  Check(childListed, "the running processes name the process that started each");
  // The child is ended and waited for up to 5 s before its handles are closed and the test windows
  // destroyed.
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, 5000);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  DestroyWindow(plain);
  DestroyWindow(frame);
}

// A chat reads two promised formats in one opening of the clipboard, pausing between them (an
// emoticon's HTML, then its bitmap), while this thread waits to open the clipboard itself.
void CheckClipboardWaitAnswersRenderRequests(quillo::Win32EventLoop& loop,
                                             quillo::Win32Clipboard& clipboard) {
  const wchar_t secondName[] = L"Quillo检查第二格式";
  // Two promised formats are offered: a standard one and one registered by a wide name. The
  // reader's second GetClipboardData therefore needs a render request of its own.
  const quillo::ClipboardContent promised = {
      {.standard = quillo::StandardFormat::kUnicodeText, .bytes = std::string("o\0k\0\0\0", 6)},
      {.name = quillo::FromWide(secondName), .bytes = "two"}};
  Check(clipboard.OfferClipboard(promised, {}, [](std::uint32_t) { return true; }),
        "two promises are put on the clipboard");
  std::string first = "<nothing>", second = "<nothing>";
  std::atomic<bool> opened = false, finished = false;
  bool taskRan = false;
  // The reader opens the clipboard and holds it across both reads, with a 100 ms pause between
  // them. The write below finds the clipboard taken and has to wait for it.
  std::thread reader([&] {
    HWND window = CreateWindowExW(0, L"STATIC", L"reader", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    // Posted, as the program's own events are: it must wait for the message loop.
    loop.RunOnUiThread([&] { taskRan = true; });
    if (OpenClipboard(window)) {
      opened = true;
      first = GlobalText(GetClipboardData(CF_UNICODETEXT));
      Sleep(100);
      second = GlobalText(GetClipboardData(RegisterClipboardFormatW(secondName)));
      CloseClipboard();
    }
    // opened is set on both paths, so the main thread's spin loop ends even when OpenClipboard
    // fails.
    opened = true;
    DestroyWindow(window);
    finished = true;
  });
  while (!opened) Sleep(1);
  // This write starts while the reader holds the clipboard. The check expects the reader's render
  // requests to be answered during the write's wait, and the write to succeed afterwards.
  const bool written = clipboard.WriteClipboard(quillo::TextFormats("之后"));
  // taskRan is sampled right after the write and before the loop pumps. This shows the write's
  // wait dispatched no posted task.
  const bool taskRanDuringTheWrite = taskRan;
  loop.WaitProcessingEventsUntil(3000, [&] { return finished.load(); });
  reader.join();
  Check(first == std::string("o\0k\0\0\0", 6) && second == "two",
        "a reader holding the clipboard across two reads gets both promised formats");
  Check(written && clipboard.ClipboardText() == "之后",
        "a write waiting for that reader answers its render requests and then succeeds");
  Check(!taskRanDuringTheWrite && taskRan,
        "the wait for the clipboard runs no posted event; the message loop runs it after");
}

// Run with this argument, the checks program ends the way Quillo does, with a promise of its
// own still on the clipboard.
constexpr wchar_t kEndWithPromise[] = L"end-with-promise";

// This runs in a child process. It offers the Unicode text end, whose UTF-16 with terminator is
// eight bytes, and then ends through EndProcess(0). The return of 1 is reached only if EndProcess
// returns, and the parent counts that as failure.
int EndWithPromiseStanding(HINSTANCE instance) {
  quillo::Win32Clipboard clipboard(instance);
  quillo::Win32ProgramWindow window(clipboard);
  clipboard.OfferClipboard(
      {{.standard = quillo::StandardFormat::kUnicodeText, .bytes = std::string("e\0n\0d\0\0\0", 8)}},
      {}, [](std::uint32_t) { return true; });
  window.EndProcess(0);
  return 1;
}

void CheckPromisesOutliveTheProgram(quillo::Win32EventLoop& loop) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // Starts this same program with the end-with-promise argument and waits up to 10 s. A failed
  // start, a timeout or an unreadable exit code leaves exitCode at 1.
  std::wstring command = L"\"" + std::wstring(self) + L"\" " + kEndWithPromise;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  DWORD exitCode = 1;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &started)) {
    const quillo::UniqueHandle process(started.hProcess), thread(started.hThread);
    if (WaitForSingleObject(process.Get(), 10000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.Get(), &exitCode)) {
      exitCode = 1;
    }
  }
  Check(exitCode == 0, "a program holding a promise ends");
  // The child is gone by now. The text can only be read if its promise was rendered before it
  // ended.
  Check(ReadTextFromAnotherThread(loop, true) == L"end",
        "another program reads what it promised after it has ended");
}

void CheckVault() {
  quillo::Win32Vault vault;
  const std::string secret = "口令 Zq9#";
  // Protect gives an optional blob. The password's ASCII tail must not appear in it as plain
  // bytes, and the same user must get the password back.
  const std::optional<std::string> blob = vault.Protect(secret);
  Check(blob && blob->find("Zq9#") == std::string::npos,
        "a password is protected into a blob that does not hold it");
  Check(blob && vault.Unprotect(*blob) == secret, "the same user reads the password back");
  // With no blob, tampered is empty, the flip below is skipped and the damaged-blob check runs on
  // an empty string.
  std::string tampered = blob.value_or("");
  if (!tampered.empty()) tampered.back() ^= 0x55;  // the blob ends in its signature
  Check(!vault.Unprotect(tampered), "a damaged blob reads back as nothing");
  Check(!vault.Unprotect("no blob at all"), "bytes that are no blob read back as nothing");
}

// RunsAbove takes the other program's integrity level and our own, each optional. Per the cases,
// it is true only when theirs is strictly higher, or whenever either level is unknown.
void CheckIntegrityRule() {
  constexpr DWORD kLow = SECURITY_MANDATORY_LOW_RID, kMedium = SECURITY_MANDATORY_MEDIUM_RID,
                  kHigh = SECURITY_MANDATORY_HIGH_RID, kSystem = SECURITY_MANDATORY_SYSTEM_RID;
  struct Case {
    std::optional<DWORD> theirs;
    std::optional<DWORD> own;
    bool above;
    const char* what;
  };
  const Case cases[] = {
      {kMedium, kMedium, false, "a program at our level is not above us"},
      {kLow, kMedium, false, "a program below us is not above us"},
      {kHigh, kMedium, true, "an administrator's program is above a plain one"},
      {kMedium, kHigh, false, "run as administrator, a plain program is below us"},
      {kSystem, kHigh, true, "a system program is above an administrator's"},
      {std::nullopt, kMedium, true, "a program whose level cannot be read counts as above"},
      {std::nullopt, kHigh, true, "cannot tell counts as above when we are administrator too"},
      {kMedium, std::nullopt, true, "without our own level, cannot tell counts as above"},
  };
  for (const Case& c : cases) Check(quillo::RunsAbove(c.theirs, c.own) == c.above, c.what);
}

// Lets 50 ms of messages run, so windows handle what was just sent or changed before a check reads
// them.
void Pump(quillo::Win32EventLoop& loop) { loop.WaitProcessingEvents(50); }

// A control of a small tree the checks build; `page` is its place on its parent's tabs.
quillo::ControlId AddControl(quillo::Widgets& tree, const char* name, quillo::ControlKind kind,
                             quillo::ControlId parent, quillo::Rect place, int page = -1) {
  // page keeps the default -1 for controls not placed on a tab page. Add returns the id used in
  // every later call on the tree.
  quillo::Control control;
  control.name = name;
  control.kind = kind;
  control.parent = parent;
  control.page = page;
  control.place = place;
  return tree.Add(std::move(control));
}

void CheckHoverTipLetsThePointerThrough(HINSTANCE instance, quillo::Win32EventLoop& loop) {
  // The balloon gets the stock GUI font and the default DPI scale, and is shown at (200, 200) with
  // a dark color.
  quillo::Balloon tip(instance, nullptr, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                      quillo::DpiScale());
  tip.Show({200, 200}, false, "提示文字", RGB(40, 40, 40));
  Pump(loop);
  // WS_EX_LAYERED together with WS_EX_TRANSPARENT makes hit-testing pass through the window. The
  // WindowFromPoint check below relies on that.
  const LONG_PTR style = GetWindowLongPtrW(tip.Window(), GWL_EXSTYLE);
  Check((style & WS_EX_TRANSPARENT) && (style & WS_EX_LAYERED) && IsWindowVisible(tip.Window()),
        "the hover tip is shown layered and transparent");
  // Another program asks what is under the pointer: not the tip.
  HWND seen = nullptr;
  // WindowFromPoint runs on another thread, so its answer is what another thread would see rather
  // than this thread's view. The point is 5 pixels right of and below where the tip was shown.
  std::thread([&] { seen = WindowFromPoint({205, 205}); }).join();
  Check(seen != tip.Window(), "a click on the tip goes to what lies beneath, in any program");
}

void CheckComboListClosesWhenTheFrontChanges(HINSTANCE instance, quillo::Win32EventLoop& loop) {
  // Builds a panel with a drop-down-list combo and a separate popup. The list is opened with the
  // panel in front, then the popup is brought forward.
  HWND panel = CreateWindowExW(0, L"STATIC", L"panel", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                               nullptr, nullptr, instance, nullptr);
  HWND combo = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                               10, 10, 150, 200, panel, nullptr, instance, nullptr);
  HWND chat = CreateWindowExW(0, L"STATIC", L"chat", WS_POPUP | WS_VISIBLE, 300, 0, 200, 200,
                              nullptr, nullptr, instance, nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"一"));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"二"));
  SetForegroundWindow(panel);
  SetFocus(combo);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump(loop);
  Check(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, "the combo's list is open in front");
  SetForegroundWindow(chat);
  Pump(loop);
  Check(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0,
        "the list closes once another window comes in front");
  DestroyWindow(chat);
  DestroyWindow(panel);
}

// A small tree of one control of each kind the user presses or types in, shown as windows:
// what the user does reaches the tree, and what the application sets is shown without coming
// back as the user's doing. The presses are sent as the system sends them.
void CheckWidgetsTellTheTreeWhatTheUserDid(HINSTANCE instance, quillo::Win32EventLoop& loop) {
  using quillo::ControlId;
  using quillo::ControlKind;
  using quillo::EventKind;
  // The tree: a window holding one button, check box, edit, combo and list, each placed in units.
  quillo::Widgets tree;
  const auto add = [&tree](const char* name, ControlKind kind, ControlId parent,
                           quillo::Rect place) { return AddControl(tree, name, kind, parent, place); };
  const ControlId window =
      add("window", ControlKind::kWindow, quillo::kNoControl, {0, 0, 300, 330});
  const ControlId button = add("button", ControlKind::kButton, window, {10, 10, 80, 24});
  const ControlId box = add("box", ControlKind::kCheckBox, window, {10, 40, 120, 20});
  const ControlId edit = add("edit", ControlKind::kEdit, window, {10, 70, 150, 24});
  const ControlId combo = add("combo", ControlKind::kCombo, window, {10, 100, 150, 24});
  const ControlId list = add("list", ControlKind::kList, window, {10, 140, 280, 180});
  std::map<std::pair<ControlId, EventKind>, std::vector<int>> seen;  // the events' values
  // Handlers for all three event kinds are set on every control. An event of an unexpected kind
  // therefore also shows up in seen and changes the counts.
  for (const ControlId id : {button, box, edit, combo, list}) {
    for (const EventKind kind :
         {EventKind::kClicked, EventKind::kTextChanged, EventKind::kSelected}) {
      tree.On(id, kind, [&seen](const quillo::Event& event) {
        seen[{event.control, event.kind}].push_back(event.value);
      });
    }
  }
  const auto count = [&seen](ControlId id, EventKind kind) { return seen[{id, kind}].size(); };

  quillo::Win32Widgets windows(instance, tree);
  HWND main = windows.MainWindow();
  Check(main != nullptr, "the tree's window is made");
  if (main == nullptr) return;
  ShowWindow(main, SW_SHOWNOACTIVATE);
  Pump(loop);
  // The tree's places are in units; the windows are at the window's DPI.
  const quillo::DpiScale scale = quillo::WindowScale(main);
  // A control's window is found through the tree. Its place is converted to pixels, and the child
  // at its centre is looked up with CWP_ALL, so hidden or disabled children are found too.
  const auto windowOf = [&tree, main, scale](ControlId id) {
    const quillo::Rect place = scale.ToPixels(tree.Get(id).place);
    const POINT centre{place.left + place.width / 2, place.top + place.height / 2};
    return ChildWindowFromPointEx(main, centre, CWP_ALL);
  };
  // Messages go straight to the control's window, as the system delivers them. Only a button-down
  // carries MK_LBUTTON in wParam.
  const auto send = [](HWND control, UINT message, POINT at) {
    SendMessageW(control, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 MAKELPARAM(at.x, at.y));
  };

  HWND buttonWindow = windowOf(button);
  send(buttonWindow, WM_LBUTTONDOWN, {5, 5});
  send(buttonWindow, WM_LBUTTONUP, {5, 5});
  Check(count(button, EventKind::kClicked) == 1, "a press and release on a button clicks it");
  // The button is pressed, hidden and shown again before the release. The release alone must not
  // count as a second click.
  send(buttonWindow, WM_LBUTTONDOWN, {5, 5});
  tree.SetVisible(button, false);
  tree.SetVisible(button, true);
  send(buttonWindow, WM_LBUTTONUP, {5, 5});
  Check(count(button, EventKind::kClicked) == 1,
        "a button hidden while pressed is not clicked by the release");

  HWND boxWindow = windowOf(box);
  send(boxWindow, WM_LBUTTONDOWN, {5, 5});
  send(boxWindow, WM_LBUTTONUP, {5, 5});
  Check(tree.Get(box).checked && count(box, EventKind::kClicked) == 1 &&
            SendMessageW(boxWindow, BM_GETCHECK, 0, 0) == BST_CHECKED,
        "a click on a check box checks it in the tree and on the screen");
  // Unchecking by the application must reach the screen without raising kClicked.
  tree.SetChecked(box, false);
  Check(SendMessageW(boxWindow, BM_GETCHECK, 0, 0) == BST_UNCHECKED &&
            count(box, EventKind::kClicked) == 1,
        "a box the application unchecks shows it, and no click is reported");

  HWND editWindow = windowOf(edit);
  tree.SetCaption(edit, "甲");
  wchar_t text[8] = {};
  GetWindowTextW(editWindow, text, 8);
  Check(std::wstring(text) == L"甲" && count(edit, EventKind::kTextChanged) == 1,
        "text the application sets is shown, and not reported back as typed");
  // SetWindowTextW plays the user's change. It must add exactly one kTextChanged and update the
  // tree's caption.
  SetWindowTextW(editWindow, L"乙");
  Check(tree.Get(edit).caption == "乙" && count(edit, EventKind::kTextChanged) == 2,
        "text changed in the edit reaches the tree");
  // The password character is read while the edit is masked, and must be 0 again once it is
  // unmasked.
  tree.SetMasked(edit, true);
  const LRESULT maskMark = SendMessageW(editWindow, EM_GETPASSWORDCHAR, 0, 0);
  tree.SetMasked(edit, false);
  Check(maskMark != 0 && SendMessageW(editWindow, EM_GETPASSWORDCHAR, 0, 0) == 0,
        "a masked edit shows marks for its characters, and its characters once shown");

  HWND comboWindow = windowOf(combo);
  // Selection by the application must not raise kSelected.
  tree.SetItems(combo, {"一", "二"});
  tree.SetSelection(combo, 0);
  Check(SendMessageW(comboWindow, CB_GETCURSEL, 0, 0) == 0 &&
            count(combo, EventKind::kSelected) == 0,
        "a combo shows the item the application selects, without reporting it");
  // CB_SETCURSEL sends no notification. The WM_COMMAND with CBN_SELCHANGE, which a user's choice
  // would send to the parent, is therefore sent by hand.
  SendMessageW(comboWindow, CB_SETCURSEL, 1, 0);
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(comboWindow), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(comboWindow));
  Check(tree.Get(combo).selection == 1 && seen[{combo, EventKind::kSelected}] == std::vector{1},
        "an item the user chooses in a combo reaches the tree");

  HWND listWindow = windowOf(list);
  tree.SetRows(list, {{0, "一", "1"}, {0, "二", "2"}, {0, "三", "3"}});
  // On input, LVM_GETITEMRECT reads the rectangle kind from RECT.left, here LVIR_BOUNDS.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  // The last row: below the first, its place in units and in pixels name different rows.
  SendMessageW(listWindow, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  const POINT onRow{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  send(listWindow, WM_LBUTTONDOWN, onRow);
  send(listWindow, WM_LBUTTONUP, onRow);
  // The pixel point is converted back to units, because HitTestRow works in the tree's units.
  const quillo::ScreenPoint rowInUnits = scale.ToUnits(quillo::ScreenPoint{onRow.x, onRow.y});
  Check(tree.Get(list).selection == 2 && tree.HitTestRow(list, rowInUnits.x, rowInUnits.y) == 2 &&
            seen[{list, EventKind::kClicked}] == std::vector{2},
        "a click on a list row selects that row and reports it clicked");
  // WM_MOUSELEAVE between down and up cancels the press, so the click count stays at the 1 from
  // before.
  send(listWindow, WM_LBUTTONDOWN, onRow);
  SendMessageW(listWindow, WM_MOUSELEAVE, 0, 0);
  send(listWindow, WM_LBUTTONUP, onRow);
  Check(count(list, EventKind::kClicked) == 1,
        "a press that left the list is no click when the button comes up");

  // The same text twice, the second row's 乙 marked.
  tree.SetSelection(list, -1);
  // Both rows have the same text and differ only in the second row's marking. Any pixel difference
  // therefore comes from the marking.
  tree.SetRows(list, {{0, "甲乙丙", ""}, {0, "甲乙丙", "", {{2, 4}}}});
  // UpdateWindow paints now, so GetPixel below reads rows that have been drawn.
  UpdateWindow(listWindow);
  RECT first{LVIR_BOUNDS, 0, 0, 0};
  RECT second{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(listWindow, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageW(listWindow, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  HDC dc = GetDC(listWindow);
  int firstDifference = -1;
  // Columns are scanned left to right, comparing each pixel of the first row with the one at the
  // same offset in the second row. The first column that differs ends the scan, and -1 means no
  // difference was found.
  for (int x = first.left; x < first.right && firstDifference < 0; ++x) {
    for (int y = 0; y < first.bottom - first.top; ++y) {
      if (GetPixel(dc, x, first.top + y) != GetPixel(dc, x, second.top + y)) {
        firstDifference = x;
        break;
      }
    }
  }
  ReleaseDC(listWindow, dc);
  Check(firstDifference >= 0, "a row with a marked letter is drawn apart from the same row unmarked");
}

// Every window inside `parent`, its children's children among them.
std::vector<HWND> WindowsInside(HWND parent) {
  std::vector<HWND> found;
  // EnumChildWindows already descends into children's children, so one call lists the whole
  // subtree. The lambda captures nothing, so it converts to the callback pointer.
  EnumChildWindows(parent, [](HWND window, LPARAM into) {
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The first window inside `parent` of the class, or with the text when a text is given.
HWND WindowInside(HWND parent, const wchar_t* windowClass, const wchar_t* text = nullptr) {
  // With a text given, windowClass is ignored and the match is on exact text. Otherwise the class
  // name is compared without case, as window class names are.
  for (HWND window : WindowsInside(parent)) {
    wchar_t name[64] = {};
    if (text != nullptr) {
      GetWindowTextW(window, name, 64);
      if (std::wstring(name) == text) return window;
    } else if (GetClassNameW(window, name, 64) > 0 && _wcsicmp(name, windowClass) == 0) {
      return window;
    }
  }
  return nullptr;
}

// A picture file of OnePixelBitmap's pixel: a file header before the bitmap.
std::string OnePixelBmpFile() {
  const std::string bitmap = OnePixelBitmap();
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // bfOffBits points past the 14-byte file header and the 40-byte info header to the pixel, since
  // there is no color table. bfSize is 14 + 44 = 58.
  file.bfOffBits = sizeof file + sizeof(BITMAPINFOHEADER);
  file.bfSize = static_cast<DWORD>(sizeof file + bitmap.size());
  return std::string(reinterpret_cast<const char*>(&file), sizeof file) + bitmap;
}

// A control hidden at start gets its window only when it first shows, by its tab's page or by
// its own flag, and then shows what the tree was given while it had none.
void CheckWindowsAreMadeWhenTheyFirstShow(HINSTANCE instance, quillo::Win32EventLoop& loop) {
  using quillo::ControlId;
  using quillo::ControlKind;
  // The tree: a window with tabs, a label on page 0, an edit, a list and a picture on page 1, and
  // a button outside the tabs that is hidden before any window is made.
  quillo::Widgets tree;
  const auto add = [&tree](const char* name, ControlKind kind, ControlId parent, int page,
                           quillo::Rect place) { return AddControl(tree, name, kind, parent, place, page); };
  const ControlId window = add("window", ControlKind::kWindow, quillo::kNoControl, -1, {0, 0, 300, 300});
  const ControlId tabs = add("tabs", ControlKind::kTabs, window, -1, {0, 0, 300, 260});
  const ControlId first = add("first", ControlKind::kLabel, tabs, 0, {10, 10, 100, 20});
  const ControlId edit = add("edit", ControlKind::kEdit, tabs, 1, {10, 10, 150, 24});
  const ControlId list = add("list", ControlKind::kList, tabs, 1, {10, 40, 200, 100});
  const ControlId picture = add("picture", ControlKind::kPicture, tabs, 1, {10, 150, 40, 40});
  const ControlId hidden = add("hidden", ControlKind::kButton, window, -1, {10, 265, 80, 24});
  tree.SetCaption(first, "甲页");
  tree.SetCaption(hidden, "藏");
  tree.SetVisible(hidden, false);

  quillo::Win32Widgets windows(instance, tree);
  HWND main = windows.MainWindow();
  // Returning the void Check call records the failure and ends the function in one statement.
  if (main == nullptr) return Check(false, "the tree's window is made");
  ShowWindow(main, SW_SHOWNOACTIVATE);
  Pump(loop);
  // These are set after the window has shown, while the page-1 controls have no windows yet. The
  // later checks expect the values to appear once the page shows.
  tree.SetCaption(edit, "乙页");
  tree.SetRows(list, {{0, "一", "1"}, {0, "二", "2"}, {0, "三", "3"}});
  tree.SetPicture(picture, OnePixelBmpFile());
  Pump(loop);
  // Neither page 1's edit and list nor the hidden button may have a window yet, but the page-0
  // label must have one.
  Check(WindowInside(main, WC_EDITW) == nullptr && WindowInside(main, WC_LISTVIEWW) == nullptr &&
            WindowInside(main, nullptr, L"藏") == nullptr && WindowInside(main, nullptr, L"甲页") != nullptr,
        "controls hidden at start have no window once the window has shown and idled");

  tree.SetPage(tabs, 1);
  Pump(loop);
  HWND editWindow = WindowInside(main, WC_EDITW);
  HWND listWindow = WindowInside(main, WC_LISTVIEWW);
  wchar_t text[8] = {};
  if (editWindow != nullptr) GetWindowTextW(editWindow, text, 8);
  const quillo::DpiScale scale = quillo::WindowScale(main);
  const quillo::Rect place = scale.ToPixels(tree.Get(picture).place);
  // The picture is looked for under the edit's parent, which holds page 1's controls.
  // CWP_SKIPINVISIBLE leaves hidden siblings out.
  HWND tabsWindow = GetParent(editWindow);
  HWND pictureWindow = ChildWindowFromPointEx(
      tabsWindow, {place.left + place.width / 2, place.top + place.height / 2}, CWP_SKIPINVISIBLE);
  COLORREF pixel = CLR_INVALID;
  // When no child is at the point, ChildWindowFromPointEx returns the parent itself, which is
  // excluded here.
  if (pictureWindow != nullptr && pictureWindow != tabsWindow) {
    UpdateWindow(pictureWindow);
    HDC dc = GetDC(pictureWindow);
    // The centre of the control must show the bitmap's single pixel, RGB(0x30, 0x20, 0x10) as
    // derived in OnePixelBitmap.
    pixel = GetPixel(dc, place.width / 2, place.height / 2);
    ReleaseDC(pictureWindow, dc);
  }
  Check(editWindow != nullptr && IsWindowVisible(editWindow) && std::wstring(text) == L"乙页" &&
            listWindow != nullptr && SendMessageW(listWindow, LVM_GETITEMCOUNT, 0, 0) == 3 &&
            pixel == RGB(0x30, 0x20, 0x10),
        "a page shown for the first time has its controls' windows, showing what the tree holds");
  // All descendants are counted before switching away and back, showing that no window is made a
  // second time.
  const std::size_t made = WindowsInside(main).size();
  tree.SetPage(tabs, 0);
  tree.SetPage(tabs, 1);
  Check(WindowInside(main, WC_EDITW) == editWindow && WindowsInside(main).size() == made,
        "a page shown again keeps its windows, and no other is made");
  Check(WindowInside(main, nullptr, L"藏") == nullptr, "a control still hidden has no window");
  // SetVisible alone, with no Pump, must make the window straight away.
  tree.SetVisible(hidden, true);
  HWND hiddenWindow = WindowInside(main, nullptr, L"藏");
  Check(hiddenWindow != nullptr && IsWindowVisible(hiddenWindow),
        "a hidden control shown by its own flag gets its window");
}

// Only an icon the shell holds can be updated.
bool ShellHoldsIcon(HWND window) {
  // NIM_MODIFY with no flags set changes nothing, but it succeeds only for an icon the shell holds
  // under this window and kTrayIconId.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = quillo::kTrayIconId;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void CheckTrayIconAfterARefusedAdd(HINSTANCE instance) {
  HWND window = CreateWindowExW(0, L"STATIC", L"tray", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                instance, nullptr);
  const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
  // Two TrayIcon objects are made on one window. The inner one is destroyed before the outer one,
  // and the check after the inner scope expects the icon gone even though first is still alive.
  const quillo::Tray shown{true, "Quillo", {}};
  {
    quillo::TrayIcon first(window, WM_APP, 1, icon);
    first.Apply(shown);
    Check(ShellHoldsIcon(window), "the shell holds a shown tray icon");
    {
      // The shell refuses a second add of the icon it holds, as a busy shell at logon answers
      // an add that it carries out all the same.
      quillo::TrayIcon refused(window, WM_APP, 2, icon);
      // Failures are counted first, so the check can show that the refused add logged no new line.
      const std::size_t logged = quillo::RecentFailures().size();
      refused.Apply(shown);
      Check(quillo::RecentFailures().size() == logged,
            "a refused add of a tray icon the shell holds is taken as shown");
    }
    Check(!ShellHoldsIcon(window), "a tray icon whose add was refused is removed at the end");
  }
  DestroyWindow(window);
}

// The system holds every mouse event until a low-level hook has answered: the hook must answer
// while the thread that set it is busy, as the UI thread is while a file is retried.
void CheckMouseHookAnswersWhileItsMakerWaits() {
  // The event is manual-reset, so once the hook sets it, it stays set for the wait below whatever
  // the timing.
  const quillo::UniqueHandle turned(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  quillo::MouseHookThread hook([&turned](WPARAM message, const MSLLHOOKSTRUCT&) {
    if (message != WM_MOUSEWHEEL) return false;
    SetEvent(turned.Get());
    return true;  // the turn reaches no window
  });
  Check(hook.Hooked(), "a low-level mouse hook is set");
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  wheel.mi.mouseData = WHEEL_DELTA;
  // The wheel turn is sent right after the hook is set. This thread then only waits, so the hook
  // must be answered by a thread other than this one.
  SendInput(1, &wheel, sizeof wheel);
  // A bound for a failure only: this thread dispatches nothing while it waits.
  Check(WaitForSingleObject(turned.Get(), 10000) == WAIT_OBJECT_0,
        "the mouse hook sees a wheel turn while the thread that set it waits");
}

void CheckFolders(quillo::Win32Shell& shell) {
  const GbText appData = shell.FolderPath(quillo::SpecialFolder::kAppData);
  const GbText desk = shell.FolderPath(quillo::SpecialFolder::kDesktop);
  const GbText temp = shell.FolderPath(quillo::SpecialFolder::kTemp);
  Check(appData.size() > 16 && appData.substr(appData.size() - 16) == "AppData\\Roaming\\",
        "the application data folder is the roaming one, with a trailing backslash");
  Check(!desk.empty() && desk.back() == '\\' && quillo::IsFolder(desk), "the desktop folder exists");
  Check(!temp.empty() && temp.back() == '\\' && quillo::IsFolder(temp), "the temporary folder exists");
  const GbText program = shell.ProgramPath();
  // win32_checks.exe is also 16 characters long, and it is compared ignoring ASCII case, as
  // Windows file names are.
  Check(program.size() > 16 && quillo::EqualsIgnoringAsciiCase(
                                   program.substr(program.size() - 16), "win32_checks.exe"),
        "the program path names this program");
}

// Incremented by the timer callback, which runs on this thread whenever the loop dispatches its
// message.
int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }

void CheckWaitsAndTasks(quillo::Win32EventLoop& loop) {
  // A thread timer with no window, firing every 10 ms. Only two ticks in 120 ms are required,
  // which leaves room for coarse timer resolution.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, CountTick);
  const std::uint64_t start = loop.TickCount();
  loop.WaitProcessingEvents(120);
  Check(loop.TickCount() - start >= 120, "a wait lasts its time");
  Check(timerTicks >= 2, "timer ticks run during a wait");
  KillTimer(nullptr, timer);

  bool ranAtOnce = false;
  // Called on the UI thread, RunOnUiThread must run the task before it returns.
  loop.RunOnUiThread([&] { ranAtOnce = true; });
  Check(ranAtOnce, "a task given on the UI thread runs at once");

  const DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  bool workerRan = false;
  loop.StartWorker([&] {
    workerRan = GetCurrentThreadId() != uiThread;
    loop.RunOnUiThread([&] { ranOn = GetCurrentThreadId(); });
  });
  loop.StartWorker([] { throw 1; });  // must not end the process
  // A task from a worker is awaited in 10 ms steps, at most 200 of them. ranOn stays 0 until that
  // task runs.
  for (int i = 0; i < 200 && ranOn == 0; ++i) loop.WaitProcessingEvents(10);
  Check(workerRan, "the worker runs on its own thread");
  Check(ranOn == uiThread, "a task from a worker runs on the UI thread");

  // PostQuitMessage(7) puts WM_QUIT on this thread's queue. The 2000 ms wait must return in under
  // 1500 ms and leave WM_QUIT, with exit code 7 in wParam, for PeekMessageW below.
  PostQuitMessage(7);
  const std::uint64_t quitStart = loop.TickCount();
  loop.WaitProcessingEvents(2000);
  Check(loop.TickCount() - quitStart < 1500, "a quit request ends a wait early");
  MSG quit;
  Check(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && quit.wParam == 7,
        "the quit request stays for the main loop");
}

// The window's extended style as the program's calls leave it, in the bits they touch.
DWORD FocusAndAlphaBits(HWND window) {
  // Only the four bits the program's calls touch are kept, so unrelated style bits do not affect
  // the comparisons.
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)) &
         (WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

// The alpha the window is blended with, or nothing when it is not set.
std::optional<int> LayeredAlpha(HWND window) {
  BYTE alpha = 0;
  DWORD flags = 0;
  // GetLayeredWindowAttributes fails on a window that was not layered with
  // SetLayeredWindowAttributes. LWA_ALPHA is clear when only a color key was given. Both cases
  // give nullopt.
  if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) {
    return std::nullopt;
  }
  return alpha;
}

void CheckOwnWindow(quillo::Win32ProgramWindow& own, quillo::Win32OtherWindows& others,
                    quillo::Win32Keyboard& keyboard, HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"Quillo检查窗口";
  RegisterClassExW(&windowClass);
  // Made as the program's panel is: a topmost tool window that takes no focus.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                windowClass.lpszClassName, L"Quillo checks",
                                WS_POPUP | WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr, instance,
                                nullptr);
  // The handle is given to own, so every own.* call below acts on this window until it is cleared
  // at the end.
  own.SetHandle(window);
  Check(own.OwnWindow() == reinterpret_cast<quillo::WindowRef>(window), "the own window is known");
  Check(others.WindowClassName(own.OwnWindow()) == "Quillo检查窗口", "its class name reads in GB18030");
  Check(others.WindowClassName(0).empty(), "no window has no class name");

  // PlaceOwnWindow takes left, top, width and height in units. The pixel rectangle must equal
  // Scale().ToPixels of the same values, so at 150% scaling a width of 304 units would be 456
  // pixels.
  own.PlaceOwnWindow({10, 20, 304, 552});
  Check(own.OwnWindowPlace() == quillo::Rect{10, 20, 304, 552}, "the window is placed");
  RECT pixels{};
  GetWindowRect(window, &pixels);
  const quillo::Rect scaled = own.Scale().ToPixels(quillo::Rect{10, 20, 304, 552});
  // GetWindowRect gives right and bottom. They are turned into width and height to compare with
  // the Rect.
  Check(quillo::Rect{pixels.left, pixels.top, pixels.right - pixels.left,
                     pixels.bottom - pixels.top} == scaled,
        "the window's pixels are its place at the window's DPI");
  const quillo::ScreenSize screen = own.Screen();
  Check(screen.width > 0 && screen.height > 0, "the screen has a size");

  // The calls the program makes, in the order it makes them; each leaves the tool window and
  // topmost bits alone.
  constexpr DWORD kStanding = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  struct Step {
    std::function<void()> call;
    DWORD bits;                // the style's bits afterwards
    std::optional<int> alpha;  // the blending afterwards, when layered
    const char* what;
  };
  // Each step's expected bits always include kStanding. WS_EX_NOACTIVATE must be set exactly when
  // OwnWindowTakesFocus is false, and the alpha is compared only when the window is layered.
  const Step steps[] = {
      {[&] { own.SetOwnWindowTakesFocus(true); own.SetOwnWindowAlpha(std::nullopt); },
       kStanding, std::nullopt, "taking the focus opaque clears no-activate and layered"},
      {[&] { own.SetOwnWindowTakesFocus(false); }, kStanding | WS_EX_NOACTIVATE, std::nullopt,
       "taking no focus sets no-activate"},
      {[&] { own.SetOwnWindowTakesFocus(true); own.SetOwnWindowAlpha(220); },
       kStanding | WS_EX_LAYERED, 220, "a semi-transparent window that takes the focus is layered"},
      {[&] { own.SetOwnWindowTakesFocus(false); }, kStanding | WS_EX_LAYERED | WS_EX_NOACTIVATE,
       220, "taking no focus keeps the alpha"},
      {[&] { own.SetOwnWindowAlpha(255); }, kStanding | WS_EX_LAYERED | WS_EX_NOACTIVATE, 255,
       "a new alpha keeps taking no focus"},
      {[&] { own.SetOwnWindowTakesFocus(true); own.SetOwnWindowAlpha(std::nullopt); },
       kStanding, std::nullopt, "an opaque window is no longer layered"},
  };
  for (const Step& step : steps) {
    step.call();
    const bool layered = (step.bits & WS_EX_LAYERED) != 0;
    Check(FocusAndAlphaBits(window) == step.bits &&
              own.OwnWindowTakesFocus() == ((step.bits & WS_EX_NOACTIVATE) == 0) &&
              (!layered || LayeredAlpha(window) == step.alpha),
          step.what);
  }

  // RegisterHotkey returns a positive id, or 0 when the key is taken, here by the first
  // registration. After unregistering, the id given next must differ from the first one.
  const int first = keyboard.RegisterHotkey(quillo::Key::kF9);
  Check(first > 0, "a free hotkey is registered");
  Check(keyboard.RegisterHotkey(quillo::Key::kF9) == 0, "a key already taken gives 0");
  keyboard.UnregisterHotkey(first);
  const int again = keyboard.RegisterHotkey(quillo::Key::kF9);
  Check(again > 0 && again != first, "an unregistered key can be taken again under a new id");
  keyboard.UnregisterHotkey(again);
  DestroyWindow(window);
  own.SetHandle(nullptr);
}

// The last entry of RecentFailures, or empty text when nothing has been logged.
GbText NewestFailure() {
  const std::vector<GbText> recent = quillo::RecentFailures();
  return recent.empty() ? GbText() : recent.back();
}

bool EndsWith(const GbText& text, const GbText& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CheckSystemErrorText() {
  // ERROR_ACCESS_DENIED is 5, so the text must end in " (5)". It must also be longer than 5, so a
  // message comes before the code.
  const GbText denied = quillo::SystemErrorText(ERROR_ACCESS_DENIED);
  Check(EndsWith(denied, " (5)") && denied.size() > 5,
        "an error's text is the system's message and its code");
  Check(denied.find_first_of("\r\n") == GbText::npos, "the message is one line");
  // A code the system has no message for comes back as just its hexadecimal value in parentheses.
  Check(quillo::SystemErrorText(0xE0001234) == "(0xE0001234)",
        "an HRESULT without a message is its code in hexadecimal");
}

void CheckDiagnosticLog(quillo::Win32Shell& shell, quillo::Win32Keyboard& keyboard) {
  // A temporary folder named after this process id, holding one existing file and the paths below
  // a missing subfolder.
  const GbText folder = shell.FolderPath(quillo::SpecialFolder::kTemp) + "Quillo日志检查" +
                        std::to_string(GetCurrentProcessId());
  Check(quillo::CreateFolder(folder), "the log's folder is made");
  const GbText existing = folder + "\\有.txt";
  const GbText missing = folder + "\\无\\无.txt";
  Check(quillo::WriteFileAtomically(existing, "x"), "a file to fail on is written");

  struct Logged {
    std::function<bool()> fails;
    GbText what;  // the newest line says this after its time stamp
    GbText end;   // and ends with this error code
    const char* check;
  };
  // Each entry makes one call fail. It gives the text expected right after the time stamp and the
  // error code the newest line must end with.
  const Logged logged[] = {
      {[&] { return !quillo::CreateFolder(folder + "\\无\\有"); },
       "创建文件夹 " + folder + "\\无\\有: ", " (3)",
       "a folder that cannot be made is logged with its path and the system's reason"},
      {[&] { return !quillo::RenameOver(missing, existing); },
       "重命名文件 " + missing + " -> " + existing + ": ", " (3)", "a failed rename names both paths"},
      {[&] { return !quillo::File::Open(missing, quillo::FileMode::kCreateNew); },
       "新建文件 " + missing + ": ", " (3)", "a file that cannot be created is logged"},
      {[&] {
         // A handle opened for reading fails when asked to write. Only the prefix of the logged
         // text is given, so the path after it is not compared.
         std::optional<quillo::File> reader = quillo::File::Open(existing, quillo::FileMode::kRead);
         return reader && !reader->WriteAt(0, "y", 1);
       },
       "写入文件 ", " (5)", "a failed write is logged"},
      {[&] { return keyboard.RegisterHotkey(quillo::Key::kF8) == 0; }, "注册热键 虚拟键 0x77: ", " (1409)",
       "a hotkey another window holds is logged with its key"},
  };
  // Another window holds F8.
  HWND holder = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
  // The message-only window takes F8 first, so the keyboard's F8 registration above fails and is
  // logged with the key's code in hexadecimal.
  RegisterHotKey(holder, 1, MOD_NOREPEAT, VK_F8);
  for (const Logged& c : logged) {
    const bool failed = c.fails();
    const GbText line = NewestFailure();
    // line.size() > 20 is tested first, so compare never starts past the end, which would throw.
    // The first 20 characters of the line are its time stamp; the comparison starts after them.
    Check(failed && line.size() > 20 && line.compare(20, c.what.size(), c.what) == 0 &&
              EndsWith(line, c.end),
          c.check);
  }
  UnregisterHotKey(holder, 1);
  DestroyWindow(holder);

  // A marker line is logged first. The check below can then see that none of the following calls
  // added a line after it.
  quillo::LogFailure("分隔");
  // Each call asks for something absent, or creates what already exists: a missing file, a missing
  // folder's file, an existing file with kCreateNew, a missing registry value.
  const std::function<void()> routine[] = {
      [&] { quillo::File::Open(missing, quillo::FileMode::kRead); },
      [&] { quillo::File::Open(folder + "\\无.txt", quillo::FileMode::kReadWrite); },
      [&] { quillo::File::Open(existing, quillo::FileMode::kCreateNew); },
      [&] { quillo::DeleteFileAt(folder + "\\无.txt"); },
      [&] { shell.ReadRegistryText("Software\\Quillo日志检查", "无"); },
      [&] { shell.DeleteRegistryValue("Software\\Quillo日志检查", "无"); },
  };
  for (const auto& ask : routine) ask();
  Check(EndsWith(NewestFailure(), " 分隔"),
        "asking for files, folders and registry values that are not there logs nothing");

  // The log itself, through the Win32 file layer.
  const GbText logPath = folder + quillo::kDiagnosticLogFileName;
  // With a path set, the next LogFailure must also reach the file, ending in the message, a colon,
  // the reason and CR LF.
  quillo::SetDiagnosticLogPath(logPath);
  quillo::LogFailure("检查", "原因");
  const std::optional<std::string> log = quillo::ReadWholeFile(logPath);
  Check(log && EndsWith(*log, " 检查: 原因\r\n"), "the log file takes the line, CR LF ended");
  // The file layer reports that it cannot create the log; that report must neither recurse nor
  // wait for the log's own lock.
  quillo::SetDiagnosticLogPath(folder + "\\无\\日志.txt");
  // The log path's folder is missing, so writing the log fails. The line must still reach
  // RecentFailures, and this call must return.
  quillo::LogFailure("无处可写");
  Check(EndsWith(NewestFailure(), " 无处可写"), "a log that cannot be written is left alone");
  quillo::SetDiagnosticLogPath("");

  // The log file and the test file are removed, so the folder is empty before RemoveDirectoryW.
  quillo::DeleteFileAt(logPath);
  quillo::DeleteFileAt(existing);
  RemoveDirectoryW(quillo::ToWide(folder).c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // The end-with-promise argument turns this run into the child process that
  // CheckPromisesOutliveTheProgram starts. It returns before any of the shared objects below is
  // made.
  if (argc == 2 && std::wstring(argv[1]) == kEndWithPromise) return EndWithPromiseStanding(instance);
  // The backend objects are made once and shared by the checks: own takes the clipboard, and
  // others and keyboard take own.
  quillo::Win32EventLoop loop(instance);
  quillo::Win32Clipboard clipboard(instance);
  quillo::Win32ProgramWindow own(clipboard);
  quillo::Win32OtherWindows others(own);
  quillo::Win32Keyboard keyboard(own);
  quillo::Win32Shell shell;
  // Each check records into the shared counters and carries on, so one failing group does not stop
  // the ones after it.
  CheckKeyPresses();
  CheckKeyCodes();
  CheckClassNames();
  CheckTrailingBackslash();
  CheckFiles(shell);
  CheckRegistry(shell);
  CheckInstanceMarker(instance);
  CheckForeignTaskMessages(loop);
  CheckClipboardSnapshot(clipboard);
  CheckStandardFormats(clipboard);
  CheckPromisedClipboard(loop, clipboard, others);
  CheckStoreAppFrame(instance, others);
  CheckClipboardWaitAnswersRenderRequests(loop, clipboard);
  CheckPromisesOutliveTheProgram(loop);
  CheckIntegrityRule();
  CheckVault();
  CheckLongPathForm();
  CheckLongPaths(shell);
  CheckHoverTipLetsThePointerThrough(instance, loop);
  CheckComboListClosesWhenTheFrontChanges(instance, loop);
  CheckWidgetsTellTheTreeWhatTheUserDid(instance, loop);
  CheckWindowsAreMadeWhenTheyFirstShow(instance, loop);
  CheckTrayIconAfterARefusedAdd(instance);
  CheckMouseHookAnswersWhileItsMakerWaits();
  CheckFolders(shell);
  CheckWaitsAndTasks(loop);
  CheckOwnWindow(own, others, keyboard, instance);
  CheckSystemErrorText();
  CheckDiagnosticLog(shell, keyboard);
  // The summary is printed even when every check passed. The exit code carries the verdict for the
  // calling script.
  std::printf("%d checks, %d failed\n", checks, failures);
  return failures == 0 ? 0 : 1;
}
