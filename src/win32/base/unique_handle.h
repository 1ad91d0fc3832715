// Move-only owners of system handles, each closed or freed by its destructor.
#pragma once

#include <windows.h>

#include <utility>

namespace quillo {

// A kernel handle.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  // Takes ownership; both null and INVALID_HANDLE_VALUE count as "no handle".
  explicit UniqueHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  HANDLE Get() const { return handle_; }
  void Reset() {
    if (handle_ != nullptr) CloseHandle(std::exchange(handle_, nullptr));
  }

 private:
  HANDLE handle_ = nullptr;
};

// A handle of any other kind, null when there is none, freed by calling `Free` with it.
template <typename Handle, typename Free>
class UniqueResource {
 public:
  UniqueResource() = default;
  explicit UniqueResource(Handle handle) : handle_(handle) {}
  ~UniqueResource() { Reset(); }
  UniqueResource(UniqueResource&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  Handle Get() const { return handle_; }
  // Hands the handle to whoever owns it from now on (the clipboard, once it has taken it).
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset() {
    if (handle_ != nullptr) Free{}(std::exchange(handle_, nullptr));
  }

 private:
  Handle handle_ = nullptr;
};

struct FreeGlobal {
  void operator()(HGLOBAL block) const { GlobalFree(block); }
};
struct DeleteEnhancedMetafile {
  void operator()(HENHMETAFILE metafile) const { DeleteEnhMetaFile(metafile); }
};
struct DeleteMetafile {
  void operator()(HMETAFILE metafile) const { DeleteMetaFile(metafile); }
};
struct ReleaseCom {
  template <typename Interface>
  void operator()(Interface* object) const { object->Release(); }
};

// A movable global memory block (GlobalAlloc).
using UniqueGlobal = UniqueResource<HGLOBAL, FreeGlobal>;
using UniqueEnhancedMetafile = UniqueResource<HENHMETAFILE, DeleteEnhancedMetafile>;
using UniqueMetafile = UniqueResource<HMETAFILE, DeleteMetafile>;
// One reference to a COM object.
template <typename Interface>
using UniqueCom = UniqueResource<Interface*, ReleaseCom>;

// A global memory block locked for access, unlocked by the destructor; Data() is null when the
// block could not be locked.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL block) : block_(block), data_(GlobalLock(block)) {}
  ~LockedGlobal() {
    if (data_ != nullptr) GlobalUnlock(block_);
  }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  void* Data() const { return data_; }

 private:
  HGLOBAL block_;
  void* data_;
};

}  // namespace quillo
