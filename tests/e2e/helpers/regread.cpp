// Prints a string value under HKEY_CURRENT_USER as UTF-8, so a test script can compare it
// whatever the code page. Usage: regread KEY VALUE-NAME. Exit code 1 when the value is missing.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  std::wstring value;
  DWORD bytes = 0;
  LSTATUS status;
  do {
    if (RegGetValueW(HKEY_CURRENT_USER, argv[1], argv[2], RRF_RT_REG_SZ, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS) {
      return 1;
    }
    value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_CURRENT_USER, argv[1], argv[2], RRF_RT_REG_SZ, nullptr,
                          value.data(), &bytes);
  } while (status == ERROR_MORE_DATA);
  if (status != ERROR_SUCCESS) return 1;
  value.resize(wcsnlen(value.c_str(), value.size()));

  const int length = WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), utf8.data(),
                      length, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()),
            &written, nullptr);
  return 0;
}
