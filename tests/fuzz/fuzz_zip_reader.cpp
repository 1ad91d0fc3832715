// The ZIP reader on arbitrary bytes: it never reads outside the input, never hands out more
// bytes for an entry than its directory states, and whatever it accepts has a matching CRC.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "core/archive/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quillo::MemoryZipSource source(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<std::vector<quillo::ZipEntry>> entries = quillo::ReadZipDirectory(source, 64);
  if (!entries) return 0;
  Check(entries->size() <= 64);
  for (const quillo::ZipEntry& entry : *entries) {
    std::uint64_t handed = 0;
    std::uint32_t crc = crc32(0, nullptr, 0);
    const bool read = quillo::ReadZipEntry(source, entry, [&](const char* bytes, std::size_t count) {
      handed += count;
      Check(handed <= entry.size);
      crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
      return handed < (1u << 24);
    });
    if (read) Check(handed == entry.size && crc == entry.crc);
  }
  return 0;
}
