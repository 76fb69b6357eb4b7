#!/usr/bin/env python3
"""Points the demo home's accounts at the demo's fax-server simulator (scripts/run).

    demo_home.py --accounts FILE --record FILE --port N --usual-port M

An accounts file that is new or holds no account gets the account "Demo" (user demo, password demo, remembered), which logs
in at the client's start. Every account that pointed at the demo server before, at the port
recorded in the record file or at the usual port, is pointed at port N, whatever else the user
changed in it; other accounts stay as they are. The record file then names N. A demo home from
before the record counts its first account as the demo server's.
"""

import argparse
import os
import urllib.parse
import xml.etree.ElementTree as ElementTree

LOOPBACK_HOSTS = {"127.0.0.1", "localhost", "::1"}


def demo_address(port):
    return "http://127.0.0.1:%d/RPC2" % port


def loopback_port(address):
    """The port of an address on this machine, or None for another machine or no port."""
    parts = urllib.parse.urlsplit(address if "://" in address else "http://" + address)
    try:
        port = parts.port
    except ValueError:
        return None
    return port if parts.hostname in LOOPBACK_HOSTS else None


def with_port(address, port):
    """The address with its port replaced; scheme, host form and path stay as typed."""
    typed_scheme = "://" in address
    parts = urllib.parse.urlsplit(address if typed_scheme else "http://" + address)
    host = "[%s]" % parts.hostname if ":" in parts.hostname else parts.hostname
    changed = urllib.parse.urlunsplit(parts._replace(netloc="%s:%d" % (host, port)))
    return changed if typed_scheme else changed.split("://", 1)[1]


def new_accounts(port):
    root = ElementTree.Element("logins", version="1.1")
    login = ElementTree.SubElement(root, "login", name="Demo")
    # The demo password in the form an older release kept: the client moves it into the
    # keyring at its first start and remembers it from then on, so that the notifier can log in.
    ElementTree.SubElement(login, "user", name="demo", password="efnp")
    ElementTree.SubElement(login, "server", name="Demo server", address=demo_address(port))
    ElementTree.SubElement(login, "autologin").text = "true"
    ElementTree.SubElement(login, "rememberpassword").text = "true"
    return ElementTree.ElementTree(root)


def recorded_port(record):
    try:
        with open(record, encoding="utf-8") as file:
            return int(file.read().strip())
    except (OSError, ValueError):
        return None


def servers(tree):
    return [server for login in tree.getroot().findall("login") for server in login.findall("server")]


def prepare(accounts, record, port, usual_port):
    """Writes the accounts file for a simulator on port; answers how many accounts were moved."""
    tree = ElementTree.parse(accounts) if os.path.exists(accounts) else None
    if tree is None or not servers(tree):
        tree = new_accounts(port)
    previous = {usual_port}
    if recorded_port(record) is not None:
        previous.add(recorded_port(record))
    elif servers(tree):
        previous.add(loopback_port(servers(tree)[0].get("address", "")))
    previous.discard(None)
    previous.discard(port)
    moved = 0
    for server in servers(tree):
        address = server.get("address", "")
        if loopback_port(address) in previous:
            server.set("address", with_port(address, port))
            moved += 1
    os.makedirs(os.path.dirname(os.path.abspath(accounts)), mode=0o700, exist_ok=True)
    tree.write(accounts, encoding="UTF-8", xml_declaration=True)
    os.chmod(accounts, 0o600)
    with open(record, "w", encoding="utf-8") as file:
        file.write("%d\n" % port)
    return moved


def main():
    parser = argparse.ArgumentParser(description="Points the demo home's accounts at the simulator")
    parser.add_argument("--accounts", required=True, help="the client's accounts file")
    parser.add_argument("--record", required=True, help="the file that names the demo server's last port")
    parser.add_argument("--port", type=int, required=True, help="the port the simulator runs on")
    parser.add_argument("--usual-port", type=int, required=True, help="the port the demo tries first")
    args = parser.parse_args()
    prepare(args.accounts, args.record, args.port, args.usual_port)


if __name__ == "__main__":
    main()
