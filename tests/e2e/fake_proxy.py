#!/usr/bin/env python3
"""A loopback HTTP proxy for the journeys: every request it is asked, whatever host it names,
goes to the loopback web server (fake_web.py) at TARGET_PORT, and its answer comes back.

    fake_proxy.py PORT_FILE LOG_FILE TARGET_PORT

Listens on 127.0.0.1 at a free port, which it writes to PORT_FILE once it accepts requests.
Every request is appended to LOG_FILE as one JSON line (method and the URL asked for).
"""
import http.client
import json
import os
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

port_file, log_file, target_port = sys.argv[1], sys.argv[2], int(sys.argv[3])
# Hop-by-hop headers are the proxy's own business, not the server's or the client's.
hop_by_hop = {"connection", "keep-alive", "proxy-connection", "proxy-authorization", "te",
              "trailer", "transfer-encoding", "upgrade"}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def forward(self):
        with open(log_file, "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": self.command, "url": self.path}) + "\n")
        url = urllib.parse.urlsplit(self.path)
        path = (url.path or "/") + ("?" + url.query if url.query else "")
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else None
        headers = {k: v for k, v in self.headers.items() if k.lower() not in hop_by_hop}
        server = http.client.HTTPConnection("127.0.0.1", target_port, timeout=60)
        server.request(self.command, path, body, headers)
        answer = server.getresponse()
        data = answer.read()
        self.send_response(answer.status, answer.reason)
        for name, value in answer.getheaders():
            if name.lower() not in hop_by_hop | {"content-length", "server", "date"}:
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)
        server.close()

    do_GET = do_POST = do_HEAD = forward


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".new", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".new", port_file)
server.serve_forever()
