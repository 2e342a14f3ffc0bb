#!/usr/bin/env python3
"""Regenerates generic/dbinterface/dtpTrustedRootCertificates.cpp, the built-in root certificates.

The set is a fixed list of public root authorities, in a fixed order. Each is taken from the
system's trusted bundle (Debian's ca-certificates) when the bundle still holds it and it has not
expired; the others are left out and named on standard error and in the generated file.

    tools/gen_rootcerts.py [bundle] [output]

Needs python3 and the openssl command; no network.
"""
import base64
import datetime
import os
import re
import subprocess
import sys

# (label, subject fields that identify the certificate) in table order. "CN", "OU" and "O" are
# matched exactly; a field left out is not looked at.
ROOTS = [
    ("Class 2 Public Primary Certification Authority - G2", {"OU": "Class 2 Public Primary Certification Authority - G2", "O": "VeriSign, Inc."}),
    ("DigiCert Assured ID Root G3", {"CN": "DigiCert Assured ID Root G3", "O": "DigiCert Inc"}),
    ("VeriSign Universal Root Certification Authority", {"CN": "VeriSign Universal Root Certification Authority"}),
    ("DigiCert Trusted Root G4", {"CN": "DigiCert Trusted Root G4", "O": "DigiCert Inc"}),
    ("VeriSign Class 1 Public Primary Certification Authority - G3", {"CN": "VeriSign Class 1 Public Primary Certification Authority - G3"}),
    ("IdenTrust Public Sector Root CA 1", {"CN": "IdenTrust Public Sector Root CA 1"}),
    ("UTN-USERFirst-Object", {"CN": "UTN-USERFirst-Object"}),
    ("GeoTrust Universal CA", {"CN": "GeoTrust Universal CA"}),
    ("DigiCert Global Root G3", {"CN": "DigiCert Global Root G3", "O": "DigiCert Inc"}),
    ("Deutsche Telekom Root CA 2", {"CN": "Deutsche Telekom Root CA 2"}),
    ("Entrust Root Certification Authority - EC1", {"CN": "Entrust Root Certification Authority - EC1"}),
    ("Security Communication RootCA1", {"OU": "Security Communication RootCA1"}),
    ("GlobalSign Root CA - R2", {"CN": "GlobalSign", "OU": "GlobalSign Root CA - R2"}),
    ("DST Root CA X3", {"CN": "DST Root CA X3"}),
    ("COMODO ECC Certification Authority", {"CN": "COMODO ECC Certification Authority"}),
    ("Baltimore CyberTrust Code Signing Root", {"CN": "Baltimore CyberTrust Code Signing Root"}),
    ("Entrust.net Certification Authority (2048)", {"CN": "Entrust.net Certification Authority (2048)"}),
    ("AddTrust External CA Root", {"CN": "AddTrust External CA Root"}),
    ("GlobalSign ECC Root CA - R4", {"CN": "GlobalSign", "OU": "GlobalSign ECC Root CA - R4"}),
    ("USERTrust RSA Certification Authority", {"CN": "USERTrust RSA Certification Authority"}),
    ("DigiCert Assured ID Root CA", {"CN": "DigiCert Assured ID Root CA", "O": "DigiCert Inc"}),
    ("DigiCert Global Root G2", {"CN": "DigiCert Global Root G2", "O": "DigiCert Inc"}),
    ("Actalis Authentication Root CA", {"CN": "Actalis Authentication Root CA"}),
    ("DigiCert Assured ID Root G2", {"CN": "DigiCert Assured ID Root G2", "O": "DigiCert Inc"}),
    ("SwissSign Gold CA - G2", {"CN": "SwissSign Gold CA - G2"}),
    ("Entrust Root Certification Authority - G2", {"CN": "Entrust Root Certification Authority - G2"}),
    ("QuoVadis Root CA 2 G3", {"CN": "QuoVadis Root CA 2 G3"}),
    ("UTN-USERFirst-Client Authentication and Email", {"CN": "UTN-USERFirst-Client Authentication and Email"}),
    ("SecureTrust CA", {"CN": "SecureTrust CA"}),
    ("Chambers of Commerce Root - 2008", {"CN": "Chambers of Commerce Root - 2008"}),
    ("GeoTrust Primary Certification Authority", {"CN": "GeoTrust Primary Certification Authority"}),
    ("IdenTrust Commercial Root CA 1", {"CN": "IdenTrust Commercial Root CA 1"}),
    ("thawte Primary Root CA - G3", {"CN": "thawte Primary Root CA - G3"}),
    ("Buypass Class 3 Root CA", {"CN": "Buypass Class 3 Root CA"}),
    ("Thawte Timestamping CA", {"CN": "Thawte Timestamping CA"}),
    ("VeriSign Class 3 Public Primary Certification Authority - G4", {"CN": "VeriSign Class 3 Public Primary Certification Authority - G4"}),
    ("Baltimore CyberTrust Root", {"CN": "Baltimore CyberTrust Root"}),
    ("GTE CyberTrust Global Root", {"CN": "GTE CyberTrust Global Root"}),
    ("LuxTrust Global Root", {"CN": "LuxTrust Global Root"}),
    ("Class 3 Public Primary Certification Authority - G2", {"OU": "Class 3 Public Primary Certification Authority - G2", "O": "VeriSign, Inc."}),
    ("Chambers of Commerce Root", {"CN": "Chambers of Commerce Root"}),
    ("Sonera Class2 CA", {"CN": "Sonera Class2 CA"}),
    ("AffirmTrust Networking", {"CN": "AffirmTrust Networking"}),
    ("T-TeleSec GlobalRoot Class 3", {"CN": "T-TeleSec GlobalRoot Class 3"}),
    ("XRamp Global Certification Authority", {"CN": "XRamp Global Certification Authority"}),
    ("GeoTrust Primary Certification Authority - G3", {"CN": "GeoTrust Primary Certification Authority - G3"}),
    ("Global Chambersign Root - 2008", {"CN": "Global Chambersign Root - 2008"}),
    ("thawte Primary Root CA - G2", {"CN": "thawte Primary Root CA - G2"}),
    ("Equifax Secure Global eBusiness CA-1", {"CN": "Equifax Secure Global eBusiness CA-1"}),
    ("VeriSign Class 2 Public Primary Certification Authority - G3", {"CN": "VeriSign Class 2 Public Primary Certification Authority - G3"}),
    ("USERTrust ECC Certification Authority", {"CN": "USERTrust ECC Certification Authority"}),
    ("Class 3P Primary CA", {"CN": "Class 3P Primary CA"}),
    ("SwissSign Silver CA - G2", {"CN": "SwissSign Silver CA - G2"}),
    ("AffirmTrust Premium", {"CN": "AffirmTrust Premium"}),
    ("GlobalSign Root CA", {"CN": "GlobalSign Root CA", "O": "GlobalSign nv-sa"}),
    ("D-TRUST Root Class 3 CA 2 2009", {"CN": "D-TRUST Root Class 3 CA 2 2009"}),
    ("AffirmTrust Commercial", {"CN": "AffirmTrust Commercial"}),
    ("ISRG Root X1", {"CN": "ISRG Root X1"}),
    ("Thawte Premium Server CA", {"CN": "Thawte Premium Server CA"}),
    ("Security Communication EV RootCA1", {"OU": "Security Communication EV RootCA1"}),
    ("Class 1 Public Primary Certification Authority - G2", {"OU": "Class 1 Public Primary Certification Authority - G2", "O": "VeriSign, Inc."}),
    ("AAA Certificate Services", {"CN": "AAA Certificate Services"}),
    ("GeoTrust Primary Certification Authority - G2", {"CN": "GeoTrust Primary Certification Authority - G2"}),
    ("GlobalSign Root CA - R3", {"CN": "GlobalSign", "OU": "GlobalSign Root CA - R3"}),
    ("thawte Primary Root CA", {"CN": "thawte Primary Root CA"}),
    ("QuoVadis Root CA 3", {"CN": "QuoVadis Root CA 3"}),
    ("Starfield Class 2 Certification Authority", {"OU": "Starfield Class 2 Certification Authority"}),
    ("Starfield Root Certificate Authority - G2", {"CN": "Starfield Root Certificate Authority - G2"}),
    ("Class 3 Public Primary Certification Authority", {"OU": "Class 3 Public Primary Certification Authority", "O": "VeriSign, Inc."}),
    ("AffirmTrust Premium ECC", {"CN": "AffirmTrust Premium ECC"}),
    ("Class 1 Public Primary Certification Authority", {"OU": "Class 1 Public Primary Certification Authority", "O": "VeriSign, Inc."}),
    ("GeoTrust Global CA", {"CN": "GeoTrust Global CA"}),
    ("Equifax Secure eBusiness CA-1", {"CN": "Equifax Secure eBusiness CA-1"}),
    ("Swisscom Root CA 2", {"CN": "Swisscom Root CA 2"}),
    ("America Online Root Certification Authority 2", {"CN": "America Online Root Certification Authority 2"}),
    ("Go Daddy Root Certificate Authority - G2", {"CN": "Go Daddy Root Certificate Authority - G2"}),
    ("Go Daddy Class 2 Certification Authority", {"OU": "Go Daddy Class 2 Certification Authority"}),
    ("Equifax Secure Certificate Authority", {"OU": "Equifax Secure Certificate Authority"}),
    ("VeriSign Class 3 Public Primary Certification Authority - G5", {"CN": "VeriSign Class 3 Public Primary Certification Authority - G5"}),
    ("Certum CA", {"CN": "Certum CA", "O": "Unizeto Sp. z o.o."}),
    ("QuoVadis Root CA 2", {"CN": "QuoVadis Root CA 2"}),
    ("SwissSign Platinum CA - G2", {"CN": "SwissSign Platinum CA - G2"}),
    ("ePKI Root Certification Authority", {"OU": "ePKI Root Certification Authority"}),
    ("QuoVadis Root CA 3 G3", {"CN": "QuoVadis Root CA 3 G3"}),
    ("AddTrust Class 1 CA Root", {"CN": "AddTrust Class 1 CA Root"}),
    ("QuoVadis Root Certification Authority", {"CN": "QuoVadis Root Certification Authority"}),
    ("DigiCert High Assurance EV Root CA", {"CN": "DigiCert High Assurance EV Root CA", "O": "DigiCert Inc"}),
    ("QuoVadis Root CA 1 G3", {"CN": "QuoVadis Root CA 1 G3"}),
    ("Class 2 Primary CA", {"CN": "Class 2 Primary CA"}),
    ("KEYNECTIS ROOT CA", {"CN": "KEYNECTIS ROOT CA"}),
    ("COMODO RSA Certification Authority", {"CN": "COMODO RSA Certification Authority"}),
    ("America Online Root Certification Authority 1", {"CN": "America Online Root Certification Authority 1"}),
    ("Buypass Class 2 Root CA", {"CN": "Buypass Class 2 Root CA"}),
    ("Security Communication RootCA2", {"OU": "Security Communication RootCA2"}),
    ("Certum Trusted Network CA", {"CN": "Certum Trusted Network CA"}),
    ("VeriSign Class 3 Public Primary Certification Authority - G3", {"CN": "VeriSign Class 3 Public Primary Certification Authority - G3"}),
    ("Entrust Root Certification Authority", {"CN": "Entrust Root Certification Authority"}),
    ("TeliaSonera Root CA v1", {"CN": "TeliaSonera Root CA v1"}),
    ("UTN-USERFirst-Hardware", {"CN": "UTN-USERFirst-Hardware"}),
    ("GlobalSign ECC Root CA - R5", {"CN": "GlobalSign", "OU": "GlobalSign ECC Root CA - R5"}),
    ("D-TRUST Root Class 3 CA 2 EV 2009", {"CN": "D-TRUST Root Class 3 CA 2 EV 2009"}),
    ("T-TeleSec GlobalRoot Class 2", {"CN": "T-TeleSec GlobalRoot Class 2"}),
    ("Starfield Services Root Certificate Authority - G2", {"CN": "Starfield Services Root Certificate Authority - G2"}),
    ("DigiCert Global Root CA", {"CN": "DigiCert Global Root CA", "O": "DigiCert Inc"}),
    ("AddTrust Qualified CA Root", {"CN": "AddTrust Qualified CA Root"}),
]

FIELD_NAMES = {"commonName": "CN", "organizationalUnitName": "OU", "organizationName": "O"}


def openssl(args, data):
    return subprocess.run(["openssl"] + args, input=data, capture_output=True, check=True).stdout


def read_bundle(path):
    text = open(path, "rb").read()
    return re.findall(rb"-----BEGIN CERTIFICATE-----.*?-----END CERTIFICATE-----\n?", text, re.S)


def describe(pem):
    """Subject fields (each name to its list of values), self-signed flag and expiry of one PEM."""
    out = openssl(["x509", "-noout", "-subject", "-issuer", "-enddate", "-nameopt", "multiline,utf8,-esc_msb"],
                  pem).decode("utf-8")
    fields = {"subject": {}, "issuer": {}}
    section = None
    end = None
    for line in out.splitlines():
        if line.startswith("subject="):
            section = "subject"
        elif line.startswith("issuer="):
            section = "issuer"
        elif line.startswith("notAfter="):
            end = datetime.datetime.strptime(line[len("notAfter="):].replace("  ", " "), "%b %d %H:%M:%S %Y GMT")
            section = None
        elif section and "=" in line:
            name, value = (part.strip() for part in line.split("=", 1))
            fields[section].setdefault(name, []).append(value)
    short = {}
    for name, values in fields["subject"].items():
        if name in FIELD_NAMES:
            short[FIELD_NAMES[name]] = values
    return short, fields["subject"] == fields["issuer"], end


def matches(short, spec):
    return all(value in short.get(name, []) for name, value in spec.items()) and \
        ("CN" in spec or "CN" not in short)


def pem_lines(pem):
    der = openssl(["x509", "-outform", "DER"], pem)
    b64 = base64.b64encode(der).decode("ascii")
    return ["-----BEGIN CERTIFICATE-----"] + [b64[i:i + 64] for i in range(0, len(b64), 64)] + \
        ["-----END CERTIFICATE-----"]


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bundle = sys.argv[1] if len(sys.argv) > 1 else "/etc/ssl/certs/ca-certificates.crt"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "generic", "dbinterface",
                                                                "dtpTrustedRootCertificates.cpp")
    now = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
    described = [(pem,) + describe(pem) for pem in read_bundle(bundle)]
    lines, kept, left_out = [], [], []
    for label, spec in ROOTS:
        found = [d for d in described if d[2] and matches(d[1], spec)]
        if not found:
            left_out.append(f"{label} (not in the bundle)")
            continue
        pem, _, _, end = found[0]
        if end <= now:
            left_out.append(f"{label} (expired {end:%Y-%m-%d})")
            continue
        kept.append(label)
        lines += pem_lines(pem)

    with open(output, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_rootcerts.py from the system's trusted certificate bundle; do not edit.\n")
        out.write(f"// {len(kept)} root certificates, in table order.\n")
        out.write("// Left out (no longer trusted by the bundle, or expired when generated):\n")
        for name in left_out:
            out.write(f"//   {name}\n")
        out.write('#include "dtpTrustedRootCertificates.h"\n\n')
        out.write("const char* const TrustedRootCertificates[] = {\n")
        for line in lines:
            out.write(f'    "{line}",\n')
        out.write("};\n\n")
        out.write("const size_t TrustedRootCertificatesCount = sizeof(TrustedRootCertificates) / sizeof(TrustedRootCertificates[0]);\n")
    print(f"{len(kept)} certificates, {len(lines)} lines written to {output}", file=sys.stderr)
    for name in left_out:
        print(f"left out: {name}", file=sys.stderr)


if __name__ == "__main__":
    main()
