#!/usr/bin/env python3
"""Runs a test program beside an HTTPS server on loopback whose certificate
no authority signed.

A key and a certificate for the name localhost are made afresh with openssl
in a temporary folder, a server on 127.0.0.1 answers every GET with a short
text over TLS with them, and the program is started with the server's port
in QUIBBLO_TEST_HTTPS_PORT and the certificate's file, as a Windows path, in
QUIBBLO_TEST_CERTIFICATE_FILE. The program's exit code is this script's.

    self_signed_https_server.py PROGRAM [ARGUMENTS...]
"""

import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading

BODY = b"News from the self-signed server\n"


def make_certificate(folder):
    key = os.path.join(folder, "key.pem")
    certificate = os.path.join(folder, "certificate.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
                    "-keyout", key, "-out", certificate],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return key, certificate


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(BODY)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(BODY)

    def log_message(self, *args):
        pass


def start_server(key, certificate):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    # A client that refuses the certificate ends the handshake with an
    # error, which the server drops with that connection.
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.handle_error = lambda request, address: None
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def windows_path(path):
    # Wine shows the whole Unix file system as drive Z:.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory(prefix="quibblo-https-") as folder:
        key, certificate = make_certificate(folder)
        server = start_server(key, certificate)
        try:
            env = dict(os.environ, QUIBBLO_TEST_HTTPS_PORT=str(server.server_address[1]),
                       QUIBBLO_TEST_CERTIFICATE_FILE=windows_path(certificate))
            return subprocess.run(sys.argv[1:], env=env).returncode
        finally:
            server.shutdown()
            server.server_close()


if __name__ == "__main__":
    sys.exit(main())
