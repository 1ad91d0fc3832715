// Checks of the two HTTP transports against the journeys' loopback server (fake_web.py):
// methods, default headers, redirects, cookies, the charset step, timeouts, deadlines, Basic
// credentials, a proxy, an error status with its body, and a UI thread that keeps dispatching
// meanwhile.
// Usage: http_checks PORT. Prints one line per failed check and a summary; exit code 1 when
// anything failed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "net/http_client.h"
#include "win32/desktop/win32_event_loop.h"
#include "win32/http/win32_network.h"

namespace {

using quillo::BytesRequest;
using quillo::BytesResponse;
using quillo::GbText;
using quillo::TextRequest;
using quillo::TextResponse;

int failures = 0;
int checks = 0;

// Every call counts toward checks, but only a failed one prints. When seen is given, its first 300
// bytes are converted from GB text to UTF-8 so the console shows them; a 1000-byte echo body
// prints 300.
void Check(bool ok, const char* what, const std::string& seen = {}) {
  ++checks;
  if (ok) return;
  ++failures;
  std::printf("FAIL %s\n", what);
  if (!seen.empty()) std::printf("     saw: %s\n", quillo::GbToUtf8(seen.substr(0, 300)).c_str());
}

// A plain substring test, used to look for header lines inside the echoed request.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each lambda call builds a fresh TextRequest from designated initializers, so every field a check
// leaves out keeps its default.
void CheckTextRequests(quillo::Win32Network& network, const GbText& site, const GbText& port) {
  auto text = [&network](TextRequest request) { return quillo::HttpTextRequest(network, request); };

  // The /echo body starts with "METHOD path?query" and a newline, then the header lines received,
  // then the request body. That lets each check read back what was sent.
  TextResponse get = text({.url = site + "/echo?q=1"});
  Check(get.status == "200 OK", "GET answers 200 OK", get.status);
  Check(get.text.starts_with("GET /echo?q=1\n"), "GET sends its path and query", get.text);
  Check(Has(get.text, "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)") &&
            Has(get.text, "Accept-Encoding: gbk, GB2312") && Has(get.text, "Cache-Control: no-cache") &&
            Has(get.text, "Accept-Language: zh-cn"),
        "a text request sends its default header lines", get.text);

  // As these checks use it, method 1 is POST and method 2 is HEAD; the body comes last in the
  // echo, after a newline.
  TextResponse post = text({.url = site + "/echo", .method = 1, .body = "a=1&b=2"});
  Check(post.text.starts_with("POST /echo\n") && post.text.ends_with("\na=1&b=2") &&
            Has(post.text, "Content-Type: application/x-www-form-urlencoded"),
        "POST sends its body with the form content type", post.text);

  TextResponse head = text({.url = site + "/echo", .method = 2});
  Check(head.status == "200 OK" && head.text.empty(), "HEAD answers without a body", head.status);

  Check(text({.url = site + "/redirect"}).text.starts_with("GET /echo/after-redirect"),
        "a redirect is followed");
  // With noRedirect the 302 itself comes back, its Location kept in location instead of being
  // fetched.
  TextResponse kept = text({.url = site + "/redirect", .noRedirect = true});
  Check(kept.status == "302 Found" && kept.location == "/echo/after-redirect",
        "asked not to, a redirect is returned with its location", kept.status + " " + kept.location);

  // The expected value has no "gone" and puts b before a. So the merge drops a cookie the server's
  // Set-Cookie removes and places the server's new cookie first.
  TextResponse cookies = text({.url = site + "/cookie", .cookies = "a=1; gone=1"});
  Check(cookies.cookies == "b=2; a=1", "Set-Cookie is merged with the sent cookies", cookies.cookies);

  TextResponse utf8 = text({.url = site + "/utf8"});
  Check(Has(utf8.text, "中文页面"), "a UTF-8 page declared in a meta tag arrives as the system's text",
        utf8.text);

  // The 3500 ms bound sits above the 1 s timeout but below the 4 s the server waits. Only a wait
  // that the timeout cut short passes.
  const ULONGLONG began = GetTickCount64();
  TextResponse slow = text({.url = site + "/slow", .timeoutSeconds = 1});
  const ULONGLONG took = GetTickCount64() - began;
  Check(slow.status == "712 服务器未响应!" && slow.text.empty(), "a server slower than the timeout gives 712",
        slow.status);
  Check(took < 3500, "the timeout ends the wait");
  std::printf("a 1 s timeout ended the wait for a 4 s answer after %llu ms\n",
              static_cast<unsigned long long>(took));

  TextResponse refused = text({.url = site + "/auth"});
  Check(refused.status.starts_with("401") && refused.text == "who are you",
        "without credentials the server refuses", refused.status);
  // The server field carries user name and password, which the /auth page must see as Basic
  // credentials.
  TextResponse welcomed = text({.url = site + "/auth", .server = {"quillo", "secret"}});
  Check(welcomed.text == "welcome", "Basic credentials are sent", welcomed.status + " " + welcomed.text);

  TextResponse proxied = text({.url = "http://elsewhere.test/x", .proxy = "127.0.0.1:" + port});
  Check(proxied.text.starts_with("proxied http://elsewhere.test") && proxied.text.ends_with("/x"),
        "a text request goes through the proxy",
        proxied.status + " " + proxied.text);

  TextResponse missing = text({.url = site + "/missing"});
  Check(missing.status == "404 Not Found" && missing.text == "no such page",
        "a 404 is returned with its body and status", missing.status);

  // Nothing listens on loopback port 1. The failure must show as a status starting with "71", the
  // same family as the 712 timeout, with no text.
  TextResponse nobody = text({.url = "http://127.0.0.1:1/"});
  Check(nobody.status.starts_with("71") && nobody.text.empty(), "nobody listening is a numbered failure",
        nobody.status);
}

// The bytes transport sends a different default header set from the text one, checked below.
void CheckBytesRequests(quillo::Win32Network& network, const GbText& site, const GbText& port) {
  auto bytes = [&network](BytesRequest request) { return quillo::HttpBytesRequest(network, request); };

  BytesResponse get = bytes({.url = site + "/echo"});
  Check(get.complete && get.status == "200 OK" && get.bytes.starts_with("GET /echo\n"),
        "a bytes GET is read whole", get.status);
  // The expected Referer is the requested URL itself.
  Check(Has(get.bytes, "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)") &&
            Has(get.bytes, "Referer: " + site + "/echo") && Has(get.bytes, "Accept-Language: zh-cn"),
        "a bytes request sends its default header lines", get.bytes);

  BytesResponse post = bytes({.url = site + "/echo", .method = 1, .body = "a=1"});
  Check(post.bytes.ends_with("\na=1") && Has(post.bytes, "Content-Type: application/x-www-form-urlencoded"),
        "a bytes POST sends the body text", post.bytes);
  BytesResponse head = bytes({.url = site + "/echo", .method = 2});
  Check(head.status == "200 OK" && head.bytes.empty(), "a bytes HEAD has no body", head.status);

  Check(bytes({.url = site + "/redirect"}).bytes.starts_with("GET /echo/after-redirect"),
        "a bytes request follows a redirect");
  Check(bytes({.url = site + "/redirect", .noRedirect = true}).status == "302 Found",
        "asked not to, a bytes request returns the redirect");

  BytesResponse cookies = bytes({.url = site + "/cookie", .cookies = GbText("a=1")});
  Check(cookies.cookies == "b=2; a=1", "a bytes request merges Set-Cookie", cookies.cookies);

  BytesResponse proxied = bytes({.url = "http://elsewhere.test/y", .proxy = "127.0.0.1:" + port});
  // The absolute URL asked of the proxy may name the port.
  Check(proxied.bytes.starts_with("proxied http://elsewhere.test") && proxied.bytes.ends_with("/y"),
        "a bytes request goes through the proxy",
        proxied.bytes);

  BytesResponse missing = bytes({.url = site + "/missing"});
  Check(missing.status == "404 Not Found" && missing.bytes == "no such page",
        "a bytes 404 keeps its body", missing.status);

  // With maxBodyBytes 10 the body must stop at exactly 10 bytes and be marked incomplete rather
  // than dropped.
  BytesResponse bounded = bytes({.url = site + "/echo", .maxBodyBytes = 10});
  Check(!bounded.complete && bounded.bytes.size() == 10, "a body past its bound is cut and not complete");

  // For bytes requests a connection failure shows as complete being false, not as a status.
  Check(!bytes({.url = "http://127.0.0.1:1/"}).complete, "nobody listening yields no complete body");
}

// A server that sends its 150-byte body one byte every 0.2 s would take 30 s: each request
// ends by its deadline instead, with what arrived until then, whichever thread asks.
void CheckDeadlines(quillo::Win32Network& network, const GbText& site) {
  auto text = [&] {  // 1 s for each step, so 4 s in all
    return quillo::HttpTextRequest(network, {.url = site + "/trickle", .timeoutSeconds = 1});
  };
  auto bytes = [&] {
    return quillo::HttpBytesRequest(network, {.url = site + "/trickle", .deadlineSeconds = 2});
  };
  // The same two requests run twice: first on this thread, which owns the event loop, then on a
  // new std::thread. The results are written into trickled and trickledBytes through the lambda's
  // references.
  for (const bool onUiThread : {true, false}) {
    TextResponse trickled;
    BytesResponse trickledBytes;
    auto ask = [&] {
      trickled = text();
      trickledBytes = bytes();
    };
    const ULONGLONG began = GetTickCount64();
    if (onUiThread) {
      ask();
    } else {
      // Joined at once, so the results are written before the checks below read them.
      std::thread(ask).join();
    }
    // A full body is 150 bytes, so anything shorter means the deadline cut the read off.
    Check(trickled.bodyBytes.size() < 150,
          onUiThread ? "a trickling page ends by its deadline (UI thread)"
                     : "a trickling page ends by its deadline (worker thread)",
          std::to_string(trickled.bodyBytes.size()) + " bytes");
    Check(!trickledBytes.complete && trickledBytes.bytes.size() < 150,
          onUiThread ? "a trickling download ends by its deadline (UI thread)"
                     : "a trickling download ends by its deadline (worker thread)");
    std::printf("two trickling requests with 4 s and 2 s deadlines took %llu ms\n",
                static_cast<unsigned long long>(GetTickCount64() - began));
  }

  // Headers that trickle in for 30 s: no read can be cut short, the caller stops waiting.
  TextResponse page =
      quillo::HttpTextRequest(network, {.url = site + "/trickle-headers", .timeoutSeconds = 1});
  // Stalled headers must still end in the same 712 status a plain timeout gives.
  Check(page.status == "712 服务器未响应!", "a page whose headers trickle in ends by its deadline",
        page.status);
  BytesResponse download =
      quillo::HttpBytesRequest(network, {.url = site + "/trickle-headers", .deadlineSeconds = 2});
  // The bytes request has no headers yet at its deadline, so nothing of the body may come back.
  Check(!download.complete && download.bytes.empty(),
        "a download whose headers trickle in ends by its deadline");
}

// A request made on the UI thread leaves its window messages running.
void CheckUiKeepsDispatching(quillo::Win32Network& network, const GbText& site) {
  // Static because the timer callback is a captureless lambda converted to a TIMERPROC and cannot
  // capture. It is reset so the count covers only this check.
  static int ticks = 0;
  ticks = 0;
  // A windowless thread timer whose callback runs only when this thread dispatches messages. ticks
  // grows only if the request's wait keeps pumping them.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  // The 10 s timeout exceeds the server's 4 s delay, so the body "late" must arrive. Meanwhile a
  // 100 ms timer would tick about 40 times.
  TextResponse slow = quillo::HttpTextRequest(network, {.url = site + "/slow", .timeoutSeconds = 10});
  KillTimer(nullptr, timer);
  Check(slow.text == "late", "a slow page arrives within its timeout", slow.status);
  // Twenty ticks is half of the roughly 40 a 4 s wait allows, leaving room for a slow dispatch.
  Check(ticks >= 20, "timer messages ran on the UI thread while the request waited",
        std::to_string(ticks) + " ticks");
  std::printf("%d ticks of a 100 ms timer ran while a 4 s request waited on the UI thread\n", ticks);
}

// A quit that comes while a request on the UI thread waits ends the wait at once: the request
// has no answer, and the quit is left for the main loop.
void CheckQuitEndsTheWait(quillo::Win32Network& network, const GbText& site) {
  // After 300 ms the timer posts WM_QUIT with exit code 7 on this thread, while the request still
  // waits on a 30 s trickle.
  const UINT_PTR timer =
      SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(7); });
  TextResponse page =
      quillo::HttpTextRequest(network, {.url = site + "/trickle", .timeoutSeconds = 10});
  KillTimer(nullptr, timer);
  // Removing the quit here both proves it was left in the queue and keeps it from ending anything
  // after this check. The code 7 tells it apart from any other quit.
  MSG quit;
  const bool quitLeft =
      PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && quit.wParam == 7;
  Check(page.status == "712 服务器未响应!" && quitLeft,
        "a quit ends the wait for a request on the UI thread and is left for the main loop",
        page.status);
}

void CheckCodePages(quillo::Win32Network& network) {
  // The expected result is the GB bytes for the 1252 input, written out literally.
  Check(network.DecodeCodePage(1252, "caf\xE9") == GbText("caf\xA8\xA6"), "code page 1252 is decoded");
  // DecodeCodePage returns an optional; a code page it does not know yields an empty one, not an
  // empty string.
  Check(!network.DecodeCodePage(12345, "abc").has_value(), "an unknown code page decodes nothing");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::printf("usage: http_checks PORT\n");
    return 2;
  }
  // The port arrives as UTF-16 and becomes GbText so it can be joined into the site URL and the
  // proxy address.
  const GbText port = quillo::FromUtf16(reinterpret_cast<const char16_t*>(argv[1]));
  const GbText site = "http://127.0.0.1:" + port;
  // The network object is built on this event loop, which is why requests made on this thread can
  // keep dispatching while they wait.
  quillo::Win32EventLoop loop(GetModuleHandleW(nullptr));
  quillo::Win32Network network(loop);
  CheckTextRequests(network, site, port);
  CheckBytesRequests(network, site, port);
  CheckUiKeepsDispatching(network, site);
  CheckDeadlines(network, site);
  // The quit check runs after the other request checks. It posts a WM_QUIT and removes it again
  // before returning.
  CheckQuitEndsTheWait(network, site);
  CheckCodePages(network);
  std::printf("%d checks, %d failed\n", checks, failures);
  // The exit code is 1 when any check failed, however many passed.
  return failures == 0 ? 0 : 1;
}
