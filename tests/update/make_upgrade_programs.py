#!/usr/bin/env python3
"""Throwaway signing keys and the upgrade programs the update tests run or refuse.

  make_upgrade_programs.py keys FOLDER MAKER VERSION
      the maker's test key and certificate, an impostor's with the same name, the maker's
      pinned key hash (maker.pin) and the header that gives the test program the maker's
      authenticity code for VERSION (company_name.h)
  make_upgrade_programs.py programs KEYS PROGRAM FOLDER VERSION OTHER_VERSION
      with the keys made in KEYS, in FOLDER/<kind>/: signed (by the maker), unsigned, tampered (a byte changed after
      signing), rehashed (tampered, with the file digest in its signature rewritten to
      match), impostor (signed by the impostor's key), each named for VERSION; and
      other_version: the maker's signed program announced as OTHER_VERSION, whose code is
      for VERSION. Beside the signed and the tampered program, digest.txt holds the file
      digest the signing tool computes for it.

The keys are made for every build folder and never leave it.
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def make_keys(folder, maker, version):
    os.makedirs(folder, exist_ok=True)
    for who in ("maker", "impostor"):
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3650",
            "-subj", "/CN=" + maker, "-keyout", os.path.join(folder, who + ".key"),
            "-out", os.path.join(folder, who + ".crt"))
    public_key = subprocess.run(
        ["openssl", "x509", "-in", os.path.join(folder, "maker.crt"), "-pubkey", "-noout"],
        check=True, capture_output=True).stdout
    key_info = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "DER"], input=public_key,
                              check=True, capture_output=True).stdout
    with open(os.path.join(folder, "maker.pin"), "w") as pin:
        pin.write(hashlib.sha256(key_info).hexdigest())
    statement = (maker + " " + version).encode()
    signature = subprocess.run(
        ["openssl", "dgst", "-sha256", "-sign", os.path.join(folder, "maker.key")],
        input=statement, check=True, capture_output=True).stdout
    with open(os.path.join(folder, "company_name.h"), "w") as header:
        header.write('#define UPGRADE_COMPANY_NAME "%s:%s"\n' % (maker, signature.hex()))


def sign(keys, who, source, target):
    run("osslsigncode", "sign", "-certs", os.path.join(keys, who + ".crt"),
        "-key", os.path.join(keys, who + ".key"), "-h", "sha256", "-in", source, "-out", target)


def digests(path):
    report = subprocess.run(["osslsigncode", "verify", "-in", path], capture_output=True, text=True).stdout
    stored = re.search(r"Current message digest\s*:\s*([0-9A-Fa-f]+)", report).group(1)
    actual = re.search(r"Calculated message digest\s*:\s*([0-9A-Fa-f]+)", report).group(1)
    return bytes.fromhex(stored), bytes.fromhex(actual)


def make_programs(keys, program, folder, version, other_version):
    name = "AdWardenUpgrade." + version + ".exe"

    def target(kind, file_name=name):
        os.makedirs(os.path.join(folder, kind), exist_ok=True)
        return os.path.join(folder, kind, file_name)

    # The signing tool will not write over an earlier build's program.
    shutil.rmtree(folder, ignore_errors=True)

    shutil.copyfile(program, target("unsigned"))
    sign(keys, "maker", program, target("signed"))
    sign(keys, "impostor", program, target("impostor"))
    sign(keys, "maker", program, target("other_version", "AdWardenUpgrade." + other_version + ".exe"))

    with open(target("signed"), "rb") as signed:
        image = bytearray(signed.read())
    # A byte of the DOS stub's message: the program still loads, but is not what was signed.
    image[0x4E] ^= 0x20
    with open(target("tampered"), "wb") as tampered:
        tampered.write(image)
    stored, actual = digests(target("tampered"))
    assert stored != actual and image.count(stored) == 1
    with open(target("rehashed"), "wb") as rehashed:
        rehashed.write(bytes(image).replace(stored, actual))
    # The file digests the signing tool computes, which the add-on must compute alike.
    for kind in ("signed", "tampered"):
        with open(target(kind, "digest.txt"), "w") as digest:
            digest.write(digests(target(kind))[1].hex())


def main(arguments):
    if arguments[:1] == ["keys"] and len(arguments) == 4:
        make_keys(*arguments[1:])
    elif arguments[:1] == ["programs"] and len(arguments) == 6:
        make_programs(*arguments[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
