#!/usr/bin/env python3
"""Runs a test program beside an HTTPS server on loopback whose certificate
no authority signed.

A key and a certificate for 127.0.0.1 are made afresh in a temporary folder,
`openssl s_server` serves its status page with them, and the program is
started with the server's address in QUIBBLO_TEST_HTTPS_ADDRESS and the
certificate's file, as a Windows path, in QUIBBLO_TEST_CERTIFICATE_FILE. The
program's exit code is this script's.

    self_signed_https_server.py PROGRAM [ARGUMENTS...]
"""

import os
import re
import subprocess
import sys
import tempfile
import threading


def make_certificate(folder):
    key = os.path.join(folder, "key.pem")
    certificate = os.path.join(folder, "certificate.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", certificate],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return key, certificate


def start_server(key, certificate):
    server = subprocess.Popen(["openssl", "s_server", "-accept", "127.0.0.1:0", "-www",
                               "-key", key, "-cert", certificate],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                              text=True)
    # The server names its port once it listens; what it prints later is
    # read and dropped so that it never blocks on a full pipe.
    for line in server.stdout:
        accepted = re.match(r"ACCEPT .*:(\d+)\s*$", line)
        if accepted:
            threading.Thread(target=server.stdout.read, daemon=True).start()
            return server, int(accepted.group(1))
    server.kill()
    server.wait()
    sys.exit("self_signed_https_server: openssl s_server did not start")


def windows_path(path):
    # Wine shows the whole Unix file system as drive Z:.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory(prefix="quibblo-https-") as folder:
        key, certificate = make_certificate(folder)
        server, port = start_server(key, certificate)
        try:
            env = dict(os.environ,
                       QUIBBLO_TEST_HTTPS_ADDRESS=f"https://127.0.0.1:{port}/tickertext/ticker.txt",
                       QUIBBLO_TEST_CERTIFICATE_FILE=windows_path(certificate))
            return subprocess.run(sys.argv[1:], env=env).returncode
        finally:
            server.kill()
            server.wait()


if __name__ == "__main__":
    sys.exit(main())
