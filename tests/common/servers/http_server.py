#!/usr/bin/env python3
"""HTTP or HTTPS test server on 127.0.0.1. Prints "READY <port>" once it listens.

Paths: /text, /headers (echoes the request headers), /redirect/<n> (n redirects
to /text), /redirect-to?url=<address>, /status/<code>, /slow (answers after
10 seconds), /bytes/<n> (n bytes 0..255 repeated), /web/<file> (a file of
tests/data/web, where "{{name}}" becomes the query's value of name; a query
value "delay" holds the answer back that many seconds),
/v2/products/<code> (the file product-<code>.json there; for the code
2000000000046 a product whose name is 10 MB long), /db/de/<file> (as
/web/<file>, where a nutrition database keeps its German pages). With --log every
request's path and query go into that file, one a line."""
import argparse
import http.server
import os
import re
import ssl
import sys
import time
import urllib.parse

WEB_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "web")
WEB_TYPES = {".html": "text/html", ".json": "application/json", ".jpg": "image/jpeg", ".png": "image/png"}
REQUEST_LOG = None
HUGE_PRODUCT = "2000000000046"


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def answer(self, status, body, content_type="text/plain; charset=utf-8", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def answer_web_file(self, name, query):
        path = os.path.join(WEB_FOLDER, name)
        if not re.fullmatch(r"[A-Za-z0-9_.-]+", name) or not os.path.isfile(path):
            self.answer(404, b"not found")
            return
        with open(path, "rb") as file:
            body = file.read()
        fields = urllib.parse.parse_qs(query)
        if "delay" in fields:
            time.sleep(float(fields["delay"][0]))
        for key, values in fields.items():
            body = body.replace(("{{" + key + "}}").encode(), values[0].encode())
        self.answer(200, body, WEB_TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))

    def do_GET(self):
        if REQUEST_LOG:
            with open(REQUEST_LOG, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
        url = urllib.parse.urlsplit(self.path)
        parts = [p for p in url.path.split("/") if p]
        if len(parts) == 2 and parts[0] == "web":
            self.answer_web_file(parts[1], url.query)
        elif len(parts) == 3 and parts[:2] == ["db", "de"]:
            self.answer_web_file(parts[2], url.query)
        elif len(parts) == 3 and parts[:2] == ["v2", "products"] and parts[2] == HUGE_PRODUCT:
            self.answer(200, b'{"name": "' + b"x" * (10 * 1024 * 1024) + b'"}', "application/json")
        elif len(parts) == 3 and parts[:2] == ["v2", "products"]:
            self.answer_web_file(f"product-{parts[2]}.json", "")
        elif url.path == "/text":
            self.answer(200, "Grüße vom Testserver\n".encode("utf-8"))
        elif url.path == "/headers":
            text = "".join(f"{name}: {value}\n" for name, value in self.headers.items())
            self.answer(200, text.encode("utf-8"))
        elif len(parts) == 2 and parts[0] == "redirect":
            left = int(parts[1])
            target = "/text" if left <= 0 else f"/redirect/{left - 1}"
            self.answer(302, b"", headers=[("Location", target)])
        elif url.path == "/redirect-to":
            target = urllib.parse.parse_qs(url.query)["url"][0]
            self.answer(302, b"", headers=[("Location", target)])
        elif len(parts) == 2 and parts[0] == "status":
            self.answer(int(parts[1]), b"status page")
        elif url.path == "/slow":
            time.sleep(10)
            self.answer(200, b"late")
        elif len(parts) == 2 and parts[0] == "bytes":
            count = int(parts[1])
            self.answer(200, bytes(i % 256 for i in range(count)), "application/octet-stream")
        else:
            self.answer(404, b"not found")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # refused handshakes are part of the tests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--log")
    args = parser.parse_args()
    global REQUEST_LOG
    REQUEST_LOG = args.log
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(f"READY {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
