#!/usr/bin/env python3
"""FTP test server on 127.0.0.1 serving one folder to one user.
Prints "READY <port>" once it listens. --no-mlsd leaves out MLSD and MLST,
as older servers do."""
import argparse
import logging

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, proto_cmds
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--no-mlsd", action="store_true")
    args = parser.parse_args()
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    class Handler(FTPHandler):
        pass

    Handler.authorizer = authorizer
    Handler.use_gmt_times = True
    if args.no_mlsd:
        Handler.proto_cmds = {name: value for name, value in proto_cmds.items()
                              if name not in ("MLSD", "MLST")}
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(f"READY {server.address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
