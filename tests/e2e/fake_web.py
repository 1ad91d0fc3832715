#!/usr/bin/env python3
"""A loopback web server for the journeys: the maker's home page, the file-hosting service's
listings and release file, the message board, and pages for checking the HTTP transports.

    fake_web.py PORT_FILE STATE_FILE LOG_FILE

Listens on 127.0.0.1 at a free port, which it writes to PORT_FILE once it accepts requests.
STATE_FILE (JSON, read on every request) says what the service serves:
    notice         the home page's release notice, e.g. "19.9.14|Quillo发布|说明"
    folder         the folder name the folder listing shows (default "Quillo发布")
    release        path of the file served as the release
    releaseStatus  the release's HTTP status (default 200)
    releaseDelay   seconds before the release is served (default 0)
Every request is appended to LOG_FILE as one JSON line (method, path, headers, body).
"""
import base64
import json
import os
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

port_file, state_file, log_file = sys.argv[1:4]


def state():
    try:
        with open(state_file, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def quote(text):
    return urllib.parse.quote(text, safe="")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with open(log_file, "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": dict(self.headers.items()),
                                  "body": body.decode("utf-8", "replace")}, ensure_ascii=False) + "\n")
        s = state()
        path = self.path
        if path.startswith("http://"):  # asked as a proxy
            return self.answer(200, "proxied " + path)
        if path.startswith("/echo"):
            text = "%s %s\n%s\n%s" % (self.command, path, "".join(
                "%s: %s\n" % item for item in self.headers.items()), body.decode("latin-1"))
            return self.answer(200, text, [("Content-Type", "text/plain")])
        if path == "/redirect":
            return self.answer(302, "moved", [("Location", "/echo/after-redirect")])
        if path == "/cookie":
            return self.answer(200, "cookie", [("Set-Cookie", "b=2; path=/"),
                                               ("Set-Cookie", "gone=deleted; path=/")])
        if path == "/utf8":
            return self.answer(200, '<html><head><meta charset="utf-8"></head><body>中文页面</body></html>',
                               [("Content-Type", "text/html")])
        if path == "/slow":
            time.sleep(4)
            return self.answer(200, "late")
        if path.startswith("/never"):  # takes the request and never answers
            time.sleep(3600)
            return
        if path.startswith("/trickle-headers"):  # 150 bytes of headers, one every 0.2 s
            head = b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Padding: %s\r\n\r\n" % (b"x" * 98)
            for i in range(len(head)):
                self.wfile.write(head[i:i + 1])
                self.wfile.flush()
                time.sleep(0.2)
            self.wfile.write(b"ok")
            return
        if path.startswith("/trickle"):  # a 150-byte body, one byte every 0.2 s
            self.send_response(200)
            self.send_header("Content-Length", "150")
            self.end_headers()
            for _ in range(150):
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(0.2)
            return
        if path == "/auth":
            expected = "Basic " + base64.b64encode(b"quillo:secret").decode()
            if self.headers.get("Authorization") != expected:
                return self.answer(401, "who are you", [("WWW-Authenticate", 'Basic realm="q"')])
            return self.answer(200, "welcome")
        if path == "/missing":
            return self.answer(404, "no such page")
        if path.startswith("/home/"):
            return self.answer(200, "<html><body><p>0【%s】0</p></body></html>" % s.get("notice", ""),
                               [("Content-Type", "text/html; charset=utf-8")])
        if path.startswith("/f_ht/ajcx/ml.aspx"):
            listing = ('<ul><li id="ml_7" class="gml"><a>其他</a></li>'
                       '<li id="ml_42" class="gml"><a>%s</a></li></ul>' % s.get("folder", "Quillo发布"))
            return self.answer(200, quote(listing))
        if path.startswith("/f_ht/ajcx/wj.aspx?cz=dq&mlbh=42&"):
            host = self.headers.get("Host")
            return self.answer(200, quote('<li><a data-url="http://%s/release/Quillo.exe">Quillo.exe</a></li>' % host))
        if path.startswith("/release/"):
            time.sleep(float(s.get("releaseDelay", 0)))
            with open(s["release"], "rb") as f:
                data = f.read()
            return self.answer(int(s.get("releaseStatus", 200)), data)
        if path.startswith("/f_ht/ajcx/lyd.aspx"):
            return self.answer(200, "ok")
        return self.answer(404, "not here")

    do_GET = do_POST = do_HEAD = do_PUT = do_DELETE = do_OPTIONS = handle_any


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".new", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".new", port_file)
server.serve_forever()
