#!/usr/bin/env python3
"""An HTTPS server on 127.0.0.1 for the news ticker's tests.

It makes a certificate authority of its own and a server certificate for
127.0.0.1 signed by it (with openssl, into FOLDER/ca.pem and
FOLDER/server.pem), then answers every request in the way MODE says:

  ok FILE   200 with FILE as the body
  hang      reads the request and never answers
  huge      200 with a body of 10 MB
  garbage   bytes that are no HTTP answer at all

It prints "serving PORT" once it listens and "request PATH" for every
request, and runs until it is ended.
"""
import http.server
import os
import socketserver
import ssl
import subprocess
import sys
import threading

HUGE_BYTES = 10 * 1024 * 1024


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates(folder):
    ca_key = os.path.join(folder, "ca.key")
    ca = os.path.join(folder, "ca.pem")
    key = os.path.join(folder, "server.key")
    request = os.path.join(folder, "server.csr")
    cert = os.path.join(folder, "server.pem")
    extensions = os.path.join(folder, "server.ext")
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", ca_key, "-out", ca,
            "-days", "2", "-subj", "/CN=Quibblo test authority")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", request,
            "-subj", "/CN=127.0.0.1")
    with open(extensions, "w") as out:
        out.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    openssl("x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert, "-days", "2", "-extfile", extensions)
    return cert, key


def handler_for(mode, body):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            print("request", self.path, flush=True)
            if mode == "hang":
                threading.Event().wait()
            elif mode == "garbage":
                self.wfile.write(bytes(range(256)) * 64)
            elif mode == "huge":
                self.send_response(200)
                self.send_header("Content-Length", str(HUGE_BYTES))
                self.end_headers()
                chunk = b"x" * 65536
                try:
                    for _ in range(HUGE_BYTES // len(chunk)):
                        self.wfile.write(chunk)
                except OSError:
                    pass
            else:
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("ok", "hang", "huge", "garbage") or \
            (sys.argv[2] == "ok") != (len(sys.argv) == 4):
        sys.exit("usage: ticker_server.py FOLDER ok FILE | hang | huge | garbage")
    folder, mode = sys.argv[1], sys.argv[2]
    body = b""
    if mode == "ok":
        with open(sys.argv[3], "rb") as f:
            body = f.read()
    cert, key = make_certificates(folder)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = Server(("127.0.0.1", 0), handler_for(mode, body))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("serving", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
