// WinHTTP, WinINet, crypt32 and GDI+ are delay-loaded: start-up maps none of them (crypt32
// alone pulls in a TLS library under Wine). A missing one would end the program at its first call,
// so each user asks first and takes its own error path when the answer is no.
#pragma once

namespace quillo {

// Whether the system DLL `name` ("winhttp.dll") is loaded, loading it now if not; a failure is
// logged. Once loaded it stays for the life of the process, as the delay-load helper keeps it.
bool DelayLoadedDllReady(const wchar_t* name);

}  // namespace quillo
