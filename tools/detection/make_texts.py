#!/usr/bin/python3
"""Makes the code page evaluation texts, tests/data/texts/<tag>.txt, from the
translations that installed Debian packages ship as gettext catalogs
(/usr/share/locale/<locale>/LC_MESSAGES/<domain>.mo).

    tools/detection/make_texts.py [--out DIR] [--readme FILE] [--count N]

Only the catalogs named in DOMAINS are opened (an allow list: some catalogs
are kept out on purpose for an independent check and must never be read
here). For each language in LANGUAGES it takes the catalogs of its locale
folders that are written in the script of its code page, cleans their
translated strings (see clean()), keeps the ones that round-trip through
the language's Windows code page, and writes up to N of them (200 unless
told): first 8 "short cues" of 30-80 bytes in the code page, then longer,
sentence-like messages picked in turn from each catalog, written in package
then catalog order. A language with fewer than MIN_MESSAGES usable
messages gets no file. The package table of README.md (between the
"packages" markers) is rewritten too.

The output depends only on the installed packages: the same packages give
the same files. Python 3 standard library only.
"""
import argparse
import codecs
import functools
import glob
import os
import re
import struct
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOCALE_DIR = "/usr/share/locale"
COUNT = 200
MIN_MESSAGES = 120
CUES = 8

# (tag, language, code, locale, page, locale folders, script)
LANGUAGES = [
    ("pl", "Polish", "pl_PL", None, 1250, ["pl"], "Latin"),
    ("cs", "Czech", "cs_CZ", None, 1250, ["cs"], "Latin"),
    ("sk", "Slovak", "sk_SK", None, 1250, ["sk"], "Latin"),
    ("hu", "Hungarian", "hu_HU", None, 1250, ["hu"], "Latin"),
    ("sl", "Slovenian", "sl_SI", None, 1250, ["sl"], "Latin"),
    ("hr", "Croatian", "hr_HR", None, 1250, ["hr"], "Latin"),
    ("ro", "Romanian", "ro_RO", None, 1250, ["ro"], "Latin"),
    ("sq", "Albanian", "sq_AL", None, 1250, ["sq"], "Latin"),
    ("bs", "Bosnian", "bs_BA", None, 1250, ["bs"], "Latin"),
    ("sr-Latn", "Serbian (Latin)", "sr_RS", "sr_RS.UTF-8@latin", 1250,
     ["sr@latin", "sr@Latn", "sr"], "Latin"),
    ("ru", "Russian", "ru_RU", None, 1251, ["ru"], "Cyrillic"),
    ("uk", "Ukrainian", "uk_UA", None, 1251, ["uk"], "Cyrillic"),
    ("be", "Belarusian", "be_BY", None, 1251, ["be"], "Cyrillic"),
    ("bg", "Bulgarian", "bg_BG", None, 1251, ["bg"], "Cyrillic"),
    ("mk", "Macedonian", "mk_MK", None, 1251, ["mk"], "Cyrillic"),
    ("sr", "Serbian (Cyrillic)", "sr_RS", None, 1251,
     ["sr", "sr@latin", "sr@Latn"], "Cyrillic"),
    ("ky", "Kyrgyz", "ky_KG", None, 1251, ["ky"], "Cyrillic"),
    ("mn", "Mongolian", "mn_MN", None, 1251, ["mn"], "Cyrillic"),
    ("tt", "Tatar", "tt_RU", None, 1251, ["tt"], "Cyrillic"),
    ("de", "German", "de_DE", None, 1252, ["de"], "Latin"),
    ("fr", "French", "fr_FR", None, 1252, ["fr"], "Latin"),
    ("es", "Spanish", "es_ES", None, 1252, ["es"], "Latin"),
    ("it", "Italian", "it_IT", None, 1252, ["it"], "Latin"),
    ("pt", "Portuguese", "pt_PT", None, 1252, ["pt", "pt_PT"], "Latin"),
    ("pt-BR", "Portuguese (Brazil)", "pt_BR", None, 1252, ["pt_BR"], "Latin"),
    ("nl", "Dutch", "nl_NL", None, 1252, ["nl"], "Latin"),
    ("da", "Danish", "da_DK", None, 1252, ["da"], "Latin"),
    ("sv", "Swedish", "sv_SE", None, 1252, ["sv"], "Latin"),
    ("nb", "Norwegian Bokmål", "nb_NO", None, 1252, ["nb", "nb_NO", "no"], "Latin"),
    ("fi", "Finnish", "fi_FI", None, 1252, ["fi"], "Latin"),
    ("is", "Icelandic", "is_IS", None, 1252, ["is"], "Latin"),
    ("ca", "Catalan", "ca_ES", None, 1252, ["ca"], "Latin"),
    ("gl", "Galician", "gl_ES", None, 1252, ["gl", "gl_ES"], "Latin"),
    ("eu", "Basque", "eu_ES", None, 1252, ["eu"], "Latin"),
    ("af", "Afrikaans", "af_ZA", None, 1252, ["af"], "Latin"),
    ("ga", "Irish", "ga_IE", None, 1252, ["ga"], "Latin"),
    ("cy", "Welsh", "cy_GB", None, 1252, ["cy"], "Latin"),
    ("id", "Indonesian", "id_ID", None, 1252, ["id"], "Latin"),
    ("ms", "Malay", "ms_MY", None, 1252, ["ms"], "Latin"),
    ("el", "Greek", "el_GR", None, 1253, ["el"], "Greek"),
    ("tr", "Turkish", "tr_TR", None, 1254, ["tr"], "Latin"),
    ("az", "Azerbaijani (Latin)", "az_AZ", None, 1254, ["az"], "Latin"),
    ("uz", "Uzbek (Latin)", "uz_UZ", None, 1254, ["uz", "uz@Latn", "uz@latin"], "Latin"),
    ("he", "Hebrew", "he_IL", None, 1255, ["he"], "Hebrew"),
    ("ar", "Arabic", "ar_EG", None, 1256, ["ar"], "Arabic"),
    ("fa", "Persian", "fa_IR", None, 1256, ["fa"], "Arabic"),
    ("ur", "Urdu", "ur_PK", None, 1256, ["ur"], "Arabic"),
    ("lt", "Lithuanian", "lt_LT", None, 1257, ["lt"], "Latin"),
    ("lv", "Latvian", "lv_LV", None, 1257, ["lv"], "Latin"),
    ("et", "Estonian", "et_EE", None, 1257, ["et"], "Latin"),
    ("vi", "Vietnamese", "vi_VN", None, 1258, ["vi"], "Latin"),
    ("th", "Thai", "th_TH", None, 874, ["th"], "Thai"),
    ("ja", "Japanese", "ja_JP", None, 932, ["ja"], "Japanese"),
    ("zh-CN", "Chinese (Simplified)", "zh_CN", None, 936, ["zh_CN", "zh_Hans"], "Han"),
    ("ko", "Korean", "ko_KR", None, 949, ["ko"], "Hangul"),
    ("zh-TW", "Chinese (Traditional)", "zh_TW", None, 950, ["zh_TW", "zh_Hant"], "Han"),
]

# Catalogs read, in this order (the order of the messages in the files).
# Everything else under /usr/share/locale is never opened.
DOMAINS = [
    "apt", "libapt-pkg6.0", "aptitude", "dpkg", "dpkg-dev", "debconf",
    "tasksel", "debian-tasks", "adduser", "shadow", "Linux-PAM", "polkit-1",
    "systemd", "util-linux", "e2fsprogs", "parted", "kbd", "newt",
    "PackageKit", "software-properties", "python-apt", "appstream",
    "gnupg2", "gnutls30", "libidn2", "avahi", "wget", "wget-gnulib", "git",
    "bash", "tar", "cpio", "sed", "grep", "gawk", "m4", "bison",
    "bison-runtime", "bison-gnulib", "make", "findutils", "diffutils",
    "psmisc", "procps-ng", "xz", "acl", "libc", "gettext-runtime",
    "gettext-tools", "man-db", "man-db-gnulib", "binutils", "bfd", "gas",
    "ld", "gold", "gprof", "opcodes", "elfutils", "net-tools", "nano", "mc",
    "vlc", "pidgin", "hexchat", "gparted", "thunar", "xfdesktop",
    "libxfce4ui", "libxfce4util", "garcon", "tumbler", "xfce4-power-manager",
    "lxpanel", "lxsession", "libfm", "mate-desktop", "mate-panel",
    "mate-control-center", "mate-settings-daemon", "mate-power-manager",
    "mate-screensaver", "mate-terminal", "mate-utils", "mate-applets",
    "marco", "pluma", "openbox", "obconf", "at-spi2-core", "gstreamer-1.0",
    "gdk-pixbuf", "shared-mime-info", "xdg-user-dirs",
    "gsettings-desktop-schemas",
    "postgres-15", "psql-15", "libpq5-15", "plpgsql-15", "initdb-15",
    "pg_dump-15", "pg_basebackup-15", "pg_ctl-15", "pg_controldata-15",
    "pg_archivecleanup-15", "pg_resetwal-15", "pg_upgrade-15",
    "pg_rewind-15", "pg_checksums-15", "pg_amcheck-15", "pg_verifybackup-15",
    "pg_waldump-15", "pg_test_fsync-15", "pg_test_timing-15",
    "pg_config-15", "pgscripts-15",
    "xkeyboard-config",
]

# Never read (kept for an independent check). A guard, should DOMAINS grow.
FORBIDDEN = re.compile(
    r"^(glib20|gtk[234]0.*|coreutils|iso_.*|.*wesnoth.*|.*fortune.*|"
    r"nautilus.*|caja.*|libreoffice.*|.*help.*|uchardet.*)$", re.I)

# Short licence name of each package, from /usr/share/doc/<pkg>/copyright
# (the stanza or notice that covers the translations).
LICENCES = {
    "apt": "GPL-2+", "libapt-pkg6.0": "GPL-2+", "aptitude-common": "GPL-2+",
    "dpkg": "GPL-2+", "libdpkg-perl": "GPL-2+", "debconf-i18n": "BSD-2-clause",
    "tasksel": "GPL-2", "tasksel-data": "GPL-2", "adduser": "GPL-2+",
    "login": "BSD-3-clause", "libpam-runtime": "BSD-3-clause or GPL",
    "polkitd": "LGPL-2+", "systemd": "LGPL-2.1+",
    "util-linux-locales": "GPL-2+", "e2fsprogs-l10n": "GPL-2",
    "libparted-i18n": "GPL-3+", "kbd": "GPL-2+", "libnewt0.52": "LGPL-2",
    "packagekit": "GPL-2+", "software-properties-common": "GPL-2+",
    "python-apt-common": "GPL-2+", "appstream": "LGPL-2.1+",
    "gnupg-l10n": "GPL-3+", "libgnutls30": "LGPL-2.1+", "libidn2-0": "GPL-3+",
    "libavahi-common-data": "LGPL-2+", "wget": "GPL-3+", "git": "GPL-2",
    "bash": "GPL-3+", "tar": "GPL-3+", "cpio": "GPL-3+", "sed": "GPL-3+",
    "grep": "GPL-3+", "gawk": "GPL-3+", "m4": "GPL-3+", "bison": "GPL-3+",
    "make": "GPL-3+", "findutils": "GFDL-NIV-1.3+", "diffutils": "GPL-3+",
    "psmisc": "GPL-2+", "procps": "LGPL-2.1+", "xz-utils": "PD",
    "acl": "GPL-2+", "libc-l10n": "LGPL-2.1+", "gettext-base": "GPL-3+",
    "gettext": "GPL-3+", "man-db": "GPL-2+", "binutils-common": "GPL-3+",
    "libelf1": "GPL-3+", "net-tools": "GPL-2+", "nano": "GPL-3+",
    "mc-data": "GPL-3+", "vlc-l10n": "GPL-2+", "thunar-data": "GPL-2+",
    "xfdesktop4-data": "GPL-2+", "libxfce4ui-common": "LGPL-2+",
    "lxpanel-data": "GPL-2+", "mate-desktop-common": "GPL-2+ or LGPL-2+",
    "pidgin-data": "GPL-2+", "hexchat-common": "GPL-2+ with OpenSSL exception",
    "gparted-common": "GPL-2+", "libxfce4util-common": "LGPL-2+",
    "libgarcon-common": "LGPL-2+", "tumbler-common": "LGPL-2+",
    "xfce4-power-manager-data": "GPL-2+", "lxsession-data": "GPL-2+",
    "libfm-data": "GPL-2+", "mate-panel-common": "GPL-2+ or LGPL-2+",
    "mate-control-center-common": "GPL-2+",
    "mate-settings-daemon-common": "GPL-2+ or LGPL-2.1+",
    "mate-power-manager-common": "GPL-2+",
    "mate-screensaver-common": "GPL-2+ or LGPL-2+",
    "mate-terminal-common": "GPL-3+", "mate-utils-common": "GPL-2+ or LGPL-2.1+",
    "mate-applets-common": "GPL-2+", "marco-common": "GPL-2+",
    "pluma-common": "GPL-2+", "openbox": "GPL-2+", "obconf": "GPL-2+",
    "at-spi2-common": "LGPL-2+", "libgstreamer1.0-0": "LGPL-2+",
    "libgdk-pixbuf2.0-common": "LGPL-2+", "shared-mime-info": "GPL-2+",
    "xdg-user-dirs": "GPL-2+", "gsettings-desktop-schemas": "LGPL-2.1+",
    "postgresql-15": "PostgreSQL", "postgresql-client-15": "PostgreSQL",
    "libpq5": "PostgreSQL", "xkb-data": "MIT",
}

PYCODEC = {1250: "cp1250", 1251: "cp1251", 1252: "cp1252", 1253: "cp1253",
           1254: "cp1254", 1255: "cp1255", 1256: "cp1256", 1257: "cp1257",
           1258: "cp1258", 874: "cp874", 932: "cp932", 936: "cp936",
           949: "cp949", 950: "cp950"}
CJK_PAGES = {932, 936, 949, 950}
NO_SPACE_SCRIPTS = {"Japanese", "Han", "Thai"}


# ---------------------------------------------------------------- catalogs

def read_mo(path):
    """[(msgctxt or None, msgid, msgstr)] as bytes, in catalog order."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"\xde\x12\x04\x95":
        end = "<"
    elif data[:4] == b"\x95\x04\x12\xde":
        end = ">"
    else:
        raise ValueError(path + ": not a .mo file")
    _, _, count, ids, strs = struct.unpack(end + "5I", data[:20])
    out = []
    for i in range(count):
        n, off = struct.unpack(end + "2I", data[ids + 8 * i:ids + 8 * i + 8])
        key = data[off:off + n]
        n, off = struct.unpack(end + "2I", data[strs + 8 * i:strs + 8 * i + 8])
        value = data[off:off + n]
        ctxt = None
        if b"\x04" in key:
            ctxt, key = key.split(b"\x04", 1)
        out.append((ctxt, key, value))
    return out


@functools.lru_cache(maxsize=None)
def catalog_messages(path):
    """[(msgid, msgstr)] as text: first plural forms, header left out."""
    entries = read_mo(path)
    charset = "utf-8"
    for ctxt, key, value in entries:
        if key == b"" and ctxt is None:
            m = re.search(rb"charset=([A-Za-z0-9_.:-]+)", value)
            if m and m.group(1).upper() not in (b"CHARSET",):
                charset = m.group(1).decode("ascii")
    try:
        codecs.lookup(charset)
    except LookupError:
        charset = "utf-8"
    out = []
    for ctxt, key, value in entries:
        if key == b"":
            continue
        try:
            msgid = key.split(b"\x00")[0].decode(charset)
            msgstr = value.split(b"\x00")[0].decode(charset)
        except UnicodeDecodeError:
            continue
        if msgstr:
            out.append((msgid, msgstr))
    return out, charset


@functools.lru_cache(maxsize=None)
def letter_script(ch):
    """Script of a letter, roughly, from its Unicode name."""
    try:
        name = unicodedata.name(ch)
    except ValueError:
        return "Other"
    first = name.split()[0]
    if first in ("LATIN", "FULLWIDTH", "MODIFIER") or "LATIN" in name.split()[:2]:
        return "Latin"
    if first in ("CJK", "IDEOGRAPHIC"):
        return "Han"
    if first in ("HIRAGANA", "KATAKANA") or name.startswith("HALFWIDTH KATAKANA"):
        return "Kana"
    if first == "HANGUL" or name.startswith("HALFWIDTH HANGUL"):
        return "Hangul"
    if first in ("CYRILLIC", "GREEK", "HEBREW", "ARABIC", "THAI"):
        return first.capitalize()
    return first.capitalize()


@functools.lru_cache(maxsize=None)
def is_letter(ch):
    return unicodedata.category(ch)[0] == "L"


def catalog_script(messages):
    """The script of the translated text of a catalog: the most common
    script other than Latin when it has at least 30% of the letters (English
    words are common in every catalog), else Latin."""
    counts = {}
    total = 0
    for msgid, msgstr in messages:
        if msgstr == msgid:
            continue
        for ch in msgstr:
            if is_letter(ch):
                total += 1
                s = letter_script(ch)
                if s in ("Han", "Kana"):
                    s = "CJK"
                counts[s] = counts.get(s, 0) + 1
    others = sorted((n, s) for s, n in counts.items() if s != "Latin")
    if others and others[-1][0] * 10 >= total * 3:
        return others[-1][1]
    return "Latin"


@functools.lru_cache(maxsize=None)
def catalog_script_of(path):
    return catalog_script(catalog_messages(path)[0])


HEBREW_FINALS = "ךםןףץ"
HEBREW_MEDIALS = "כמנפצ"


def hebrew_visual(text):
    """Words in reversed (visual) order: final letter forms at the start of
    words, their medial forms at the end."""
    score = 0
    for word in re.findall(r"[\u05d0-\u05ea]{2,}", text):
        if word[0] in HEBREW_FINALS:
            score += 1
        if word[-1] in HEBREW_MEDIALS:
            score += 1
        if word[-1] in HEBREW_FINALS:
            score -= 1
    return score


def wanted_catalog_script(script):
    return {"Japanese": "CJK", "Han": "CJK", "Hangul": "Hangul"}.get(script, script)


# ---------------------------------------------------------------- encoding

def encode_cp1258(text):
    """Bytes of text in Windows-1258, with letters that the page has only
    as base letter plus tone mark written so; None if not representable."""
    out = bytearray()
    for ch in unicodedata.normalize("NFC", text):
        try:
            out += ch.encode("cp1258")
            continue
        except UnicodeEncodeError:
            pass
        decomposed = unicodedata.normalize("NFD", ch)
        base, marks = decomposed[0], list(decomposed[1:])
        done = False
        # compose the base with as many marks as the page has a letter for,
        # the rest must be combining marks the page has
        for size in range(len(marks), -1, -1):
            for keep in _subsets(len(marks), size):
                head = unicodedata.normalize(
                    "NFC", base + "".join(marks[i] for i in keep))
                rest = [marks[i] for i in range(len(marks)) if i not in keep]
                try:
                    piece = head.encode("cp1258") + "".join(rest).encode("cp1258")
                except UnicodeEncodeError:
                    continue
                out += piece
                done = True
                break
            if done:
                break
        if not done:
            return None
    return bytes(out)


def _subsets(n, size):
    if size == 0:
        yield ()
        return
    for first in range(n):
        for tail in _subsets(n, size - 1):
            if not tail or tail[0] > first:
                yield (first,) + tail


def encode(text, page):
    """Bytes of text in the page, or None when the page can't hold it
    exactly (no best-fit replacements)."""
    text = unicodedata.normalize("NFC", text)
    if page == 1258:
        data = encode_cp1258(text)
    else:
        try:
            data = text.encode(PYCODEC[page])
        except UnicodeEncodeError:
            data = None
    if data is None:
        return None
    if unicodedata.normalize("NFC", data.decode(PYCODEC[page])) != text:
        return None
    return data


# ---------------------------------------------------------------- cleaning

DIRECTIVE = (r"(?:%(?:\d+\$)?[-+ #0']*(?:\*|\d+)?(?:\.(?:\*|\d+))?"
             r"(?:hh|h|ll|l|L|q|j|z|t|I)?[diouxXeEfFgGaAcCsSpn]"
             r"|%<PRI[a-zA-Z0-9]+>|%\([A-Za-z_][A-Za-z0-9_]*\)[sdifr]"
             r"|%[1-9]|\{[A-Za-z0-9_]*\}|\$\{?[A-Za-z_][A-Za-z0-9_]*\}?)")
QUOTE = "[\"'«»“”„‚‘’`「」『』]"
LEADING = re.compile(r"^%s?%s%s?(?:\s*[:：]\s*|\s+)" % (QUOTE, DIRECTIVE, QUOTE))
TRAILING = re.compile(r"(?:\s*[:：]\s*|\s+)%s?%s%s?$" % (QUOTE, DIRECTIVE, QUOTE))

BAD = re.compile(r"[%{}$\\_&~<>/|=@#*^`\[\]+]")
EARLY_BAD = re.compile(r"[_&~<>/|=@#*^\[\]+]")  # none of these is ever cut off
CONTROL = re.compile(r"[\x00-\x1f\x7f-\x9f\\]")
OPTION = re.compile(r"(?<!\w)--?[A-Za-z0-9]")
DOTTED = re.compile(r"[A-Za-z0-9]\.[A-Za-z0-9]")
MIXED = re.compile(r"(?<![A-Za-z0-9])(?=[A-Za-z]*[0-9])(?=[0-9]*[A-Za-z])[A-Za-z0-9]+(?![A-Za-z0-9])")
HYPHENED = re.compile(r"(?<![A-Za-z0-9])[A-Za-z0-9]+(?:-[A-Za-z0-9]+)+(?![A-Za-z0-9])")
QUOTED_ASCII = re.compile(r"%s\s*[A-Za-z0-9][A-Za-z0-9 .:,-]*\s*%s" % (QUOTE, QUOTE))
QUOTED_PUNCT = re.compile(r"%s\s*[-.,;:]+\s*%s" % (QUOTE, QUOTE))
ASCII_WORD = re.compile(r"(?<![A-Za-z0-9])[A-Za-z][A-Za-z0-9]*(?![A-Za-z0-9])")
COMMANDS = set("""
apt apt-get apt-cache apt-key apt-mark apt-config apt-ftparchive aptitude
dpkg dpkg-deb dpkg-query dpkg-source dpkg-buildpackage dpkg-divert
dpkg-statoverride dpkg-trigger debconf debconf-communicate tasksel
sudo passwd useradd userdel usermod groupadd groupdel groupmod adduser
deluser addgroup delgroup chsh chfn chpasswd newgrp vipw vigr pwck grpck
systemctl journalctl loginctl hostnamectl timedatectl localectl busctl
systemd-analyze udevadm mount umount fdisk sfdisk cfdisk mkfs fsck blkid
losetup lsblk e2fsck mke2fs tune2fs resize2fs debugfs parted setfont
loadkeys dumpkeys showkey kbd_mode pkcon pkmon appstreamcli gpg gpgsm
gpg-agent dirmngr gpgconf gpgtar certtool wget git bash sh tar cpio sed
grep egrep fgrep gawk awk m4 bison yacc flex xargs locate updatedb diff
diff3 sdiff cmp killall pstree fuser peekfd prtstat ps pgrep pkill xz
unxz lzma gzip bzip2 setfacl getfacl msgfmt msgmerge msgunfmt xgettext
msginit msgcat envsubst ngettext mandb apropos whatis objdump readelf
objcopy nm strings addr2line ranlib strip gprof gcc cc ld ifconfig
netstat route arp nano mc vlc psql pg_dump pg_restore pg_ctl initdb
postgres postmaster pg_upgrade pg_basebackup vacuumdb createdb dropdb
createuser dropuser reindexdb clusterdb ecpg libpq stdin stdout stderr
uid gid pid tty utf UTF ASCII SIGSEGV SIGTERM SIGKILL root sources.list
Makefile makefile Exec Subshell Xfconf Inode Winl Debconf debs deb mmap
libpam mktime malloc realloc fork ioctl iconv inode stat fstat lstat
""".split())
PROPER_NAMES = set("""
PostgreSQL OpenPGP GnuPG PackageKit AppStream JavaScript PowerPoint
OpenDocument OpenOffice MacOS iPod iPhone YouTube PulseAudio DirectX
BitTorrent TrueType OpenType PostScript FreeDesktop LibreOffice NetBSD
FreeBSD OpenBSD GStreamer WebM QuickTime RealMedia DVDs CDs
""".split())
# Lower-case words that a translation may share with its English original
# and still be a word of the language (a loan word or a false friend), not
# the name of a command, function, file or option. Any other lower-case
# ASCII word of three letters or more found in both is taken for such a name.
COMMON_WORDS = set("""
video audio argument error terminal menu index format data file panel
desktop list program text regular server type cache version mode
partition socket zero base local bit non monitor status table control
cursor section buffer standard system information bytes interface per
document software array hash register bitmap color stream option use
true pixels image proxy font session operand archive offset segment null
global volume multi pixel directory source string alias daemon
instruction original time chat script item end normal port output message
byte token symbol log application media code transfer arguments variable
auto input info online plugin link filter position problem operator etc
kernel journal stereo extra signal mono backup component options slot
literal action patch real metadata signature hardware policy zone offline
plugins manual none pipe applet database tag remote superuser pre logo
maximum minimum cluster transaction block valid tables limit meta standby
via virtual destination free process locale delta album unix element
callback plural vertical compression applications login home default core
copy fatal pseudo macro post client parameter split raw mouse partitions
notes sector update import context config codec graph export tab total
descriptor interval gamma trigger unit web menus messages directive simple
syntax editor relation email possible merge object multicast podcast
multibyte public sections module record protocol host touchpad pipeline
snapshot multiple horizontal prologue general visible versions alarm size
alpha variables dynamic incremental invalid page operation upstream stats
settings define opcode word objects mail name extension backend types over
save debug level digital person head mask manager support bundle
architecture definition under hex large signatures watchdog layout
octal note immediate bus incompatible description machine conversion pages
max chroma cookie instance extent decimal service point structure console
repository loader apps false accessible wrapper installation bridge
timestamp vice versa password computer errors triggers test focus caption
integer constant double frames modules alternatives model files timeout
center role full transparent individual images user foreign schema prefix
puzzle header space active factor frame gain buffers actions profile hot
super users inline instant ahead batch relative widget popup checksum
solution sessions initial animation slots agent map modified form
copyright dump keypad account sources scripts permissions threads
capture notification documents stack pager app medium branch links scan
archives disc shell internet radio film films club sport art
""".split())
ACRONYMS = set("""
CD DVD USB CPU RAM ROM URI GPG PGP SSL TLS DNS TCP UDP HTTP HTTPS FTP SQL
XML HTML PDF ID OK GNU ELF CRC RSA DSA MIME TV PC LAN WAN PIN IP DHCP IPV
VPN TCP CDDB MP3 JPEG PNG GIF SVG TIFF BMP RGB CMYK ISO DVB UPnP WWW CRL
OCSP PKCS SSH TOFU DSA LDAP WKD UTC GMT PAM DES AES GTK KDE MATE LXDE
XFCE DBUS WAL LSN OID CPU GPU IPC API ABI PPA APT GRUB LVM RAID MBR GPT
EFI UEFI BIOS SCSI IDE SATA NFS SMB ATA ACL
""".split())


def clean(msgstr, script, msgid=""):
    """(message made fit for the set, whether a directive was cut off it),
    or None when it can't be made so."""
    s = msgstr.strip()
    if CONTROL.search(s) or EARLY_BAD.search(s) or "   " in s:
        return None
    # a directive at either end may go, with the space or colon beside it
    original = s
    for _ in range(3):
        t = LEADING.sub("", s, count=1)
        t = TRAILING.sub("", t, count=1)
        if t == s:
            break
        s = t.strip()
    altered = s != original
    s = re.sub(r"(?:\s*(?:\.\.\.|…)|\s*[:：])$", "", s).strip()
    s = re.sub(" {2,}", " ", s)
    if not s or BAD.search(s):
        return None
    if s[-1] in ",;(-" or "©" in s:
        return None
    if s[0] in "?:;,.)-–—!" and not s.startswith(("...", "…")):
        return None
    if re.match(r"\w:\s", s) or re.search(r"(?:^|\s)\.[A-Za-z]", s):
        return None
    # help text of keys: "o    Sort ..." translated "o    Ordenar ..."
    key = re.match(r"\s*(\w)\s", msgid)
    if key and re.match(r"%s\s" % re.escape(key.group(1)), s, re.I):
        return None
    if len(re.findall(r"\d+", s)) >= 3:
        return None
    # quotes or brackets left open: the rest is in another message
    if s.count('"') % 2 or s.count("(") != s.count(")") or \
            s.count("«") != s.count("»") or s.count("「") != s.count("」"):
        return None
    spaced = script not in NO_SPACE_SCRIPTS
    if spaced and re.search(r"\d:|:[^\s]", s):
        return None
    if re.search(r"[A-Za-z0-9]:[A-Za-z0-9]", s):
        return None
    low = s.lower()
    if "http" in low or "www." in low or "://" in low:
        return None
    if OPTION.search(s) or DOTTED.search(s) or MIXED.search(s):
        return None
    if QUOTED_ASCII.search(s) or QUOTED_PUNCT.search(s):
        return None
    words = ASCII_WORD.findall(s)
    source_words = set(ASCII_WORD.findall(msgid))
    for w in words:
        if (len(w) >= 3 and w.islower() and w in source_words
                and w not in COMMON_WORDS):
            return None
        if re.search(r"[A-Z]{2}[a-z]", w) and not re.fullmatch(r"[A-Z]+s", w):
            return None
        if re.search(r"[a-z][A-Z]", w) and w not in PROPER_NAMES:
            return None
        # in a text of another script, lower-case ASCII words are names of
        # commands, options or identifiers
        if script != "Latin" and w.islower():
            return None
    for w in HYPHENED.findall(s):
        if w in COMMANDS or script not in ("Latin",):
            return None
    for w in words:
        if w in COMMANDS and (script != "Latin" or len(w) > 3 or w in ("apt", "git", "gpg", "xz", "sed", "tar")):
            return None
    # upper-case placeholders (FILE, DATEI, ФАЙЛ) and identifiers
    for w in re.findall(r"\w+", s):
        letters = [c for c in w if is_letter(c)]
        if len(letters) >= 3 and w.isupper() and w not in ACRONYMS:
            return None
    letters = [c for c in s if is_letter(c)]
    if len(letters) < (5 if spaced or script == "Thai" else 2):
        return None
    digits = sum(c.isdigit() for c in s)
    if digits * 4 > len(s.replace(" ", "")):
        return None
    if not script_ok(s, letters, script):
        return None
    if script == "Hebrew" and hebrew_visual(s) > 0:
        return None
    return unicodedata.normalize("NFC", s), altered


def script_ok(s, letters, script):
    kinds = {}
    for c in letters:
        k = letter_script(c)
        kinds[k] = kinds.get(k, 0) + 1
    total = len(letters)
    ascii_letters = sum(1 for c in letters if ord(c) < 128)
    if script == "Latin":
        if set(kinds) - {"Latin"}:
            return False
        return any(ord(c) > 127 and not c.isspace()
                   and unicodedata.category(c) != "Cf" for c in s)
    if script == "Japanese":
        own = kinds.get("Han", 0) + kinds.get("Kana", 0)
        others = set(kinds) - {"Han", "Kana", "Latin"}
    elif script == "Han":
        own = kinds.get("Han", 0)
        others = set(kinds) - {"Han", "Latin"}
    elif script == "Hangul":
        own = kinds.get("Hangul", 0)
        others = set(kinds) - {"Hangul", "Han", "Latin"}
    else:
        own = kinds.get(script, 0)
        others = set(kinds) - {script, "Latin"}
    if others or own == 0:
        return False
    # no non-ASCII Latin letters in a text of another script
    if kinds.get("Latin", 0) != ascii_letters:
        return False
    return own * 10 >= total * 7


# ---------------------------------------------------------------- packages

_owners = {}
_versions = {}


def owner(path):
    """(package, version) that ships path, from dpkg's file lists."""
    if not _owners:
        for lst in glob.glob("/var/lib/dpkg/info/*.list"):
            pkg = os.path.basename(lst)[:-5].split(":")[0]
            with open(lst, encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith(LOCALE_DIR) and line.endswith(".mo\n"):
                        _owners[line[:-1]] = pkg
        out = subprocess.run(["dpkg-query", "-W", "-f=${Package} ${Version}\n"],
                             capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            pkg, _, ver = line.partition(" ")
            _versions[pkg] = ver
    pkg = _owners.get(path, "?")
    return pkg, _versions.get(pkg, "?")


# ---------------------------------------------------------------- selection

def non_ascii_letters(s):
    return sum(1 for c in s if ord(c) > 127 and is_letter(c))


def build(lang, count):
    tag, name, code, loc, page, folders, script = lang
    catalogs = []  # (domain, path, [texts])
    seen = set()
    for domain in DOMAINS:
        assert not FORBIDDEN.match(domain), domain
        for folder in folders:
            path = os.path.join(LOCALE_DIR, folder, "LC_MESSAGES", domain + ".mo")
            if not os.path.isfile(path):
                continue
            messages, _ = catalog_messages(path)
            if catalog_script_of(path) != wanted_catalog_script(script):
                continue
            if script == "Hebrew" and hebrew_visual(
                    " ".join(m for _, m in messages)) > 0:
                continue  # a catalog in visual order
            texts = []
            for msgid, msgstr in messages:
                if msgstr.strip() == msgid.strip():
                    continue
                cleaned = clean(msgstr, script, msgid)
                if cleaned is None:
                    continue
                text, altered = cleaned
                data = encode(text, page)
                if data is None:
                    continue
                key = re.sub(r"[.!?。！？]+$", "", text).casefold()
                if key in seen:
                    continue
                seen.add(key)
                texts.append((text, len(data), altered))
            if texts:
                catalogs.append((domain, path, texts))
    total = sum(len(t) for _, _, t in catalogs)
    if total < MIN_MESSAGES:
        return None, total

    spaced = script not in NO_SPACE_SCRIPTS

    def cue_ok(text, nbytes, altered, need, whole):
        if not 30 <= nbytes <= 80 or (whole and altered):
            return False
        if spaced and " " not in text:
            return False
        if need == "letters":
            return non_ascii_letters(text) >= 2
        others = sum(1 for c in text if ord(c) > 127 and not c.isspace())
        return others >= (2 if need == "two" else 1)

    # Cues have two non-ASCII letters; where the texts have too few such
    # (Welsh, Uzbek in Latin letters) two other non-ASCII characters, or one.
    taken = set()  # (catalog index, message index)
    cues = []
    passes = [("letters", True), ("letters", False), ("two", True),
              ("two", False), ("one", True), ("one", False)]
    for need, whole in passes:
        progress = True
        while len(cues) < CUES and progress:
            progress = False
            for ci, (_, _, texts) in enumerate(catalogs):
                if len(cues) >= CUES:
                    break
                for mi, (text, nbytes, altered) in enumerate(texts):
                    if (ci, mi) not in taken and cue_ok(text, nbytes, altered, need, whole):
                        taken.add((ci, mi))
                        cues.append((ci, mi))
                        progress = True
                        break

    def tier(text, altered):
        """0 is best: whole sentence-like messages of a moderate size."""
        n = len(text)
        b = len(text.encode("utf-8"))
        lo, hi = (8, 60) if script in ("Japanese", "Han", "Hangul") else (20, 120)
        if lo <= n <= hi:
            level = 0 if b <= 170 else 2
        elif n <= 160:
            level = 4
        else:
            level = 6
        return level + (1 if altered else 0)

    rest = []
    for level in range(8):
        cursors = [0] * len(catalogs)
        progress = True
        while len(cues) + len(rest) < count and progress:
            progress = False
            for ci, (_, _, texts) in enumerate(catalogs):
                if len(cues) + len(rest) >= count:
                    break
                while cursors[ci] < len(texts):
                    mi = cursors[ci]
                    cursors[ci] += 1
                    if (ci, mi) in taken or tier(texts[mi][0], texts[mi][2]) != level:
                        continue
                    taken.add((ci, mi))
                    rest.append((ci, mi))
                    progress = True
                    break
    rest.sort()
    chosen = cues + rest
    used = sorted({ci for ci, _ in chosen})
    lines = [catalogs[ci][2][mi][0] for ci, mi in chosen]

    # header: packages in catalog order, with their domains
    packages = []
    for ci in used:
        domain, path, _ = catalogs[ci]
        pkg, ver = owner(path)
        for entry in packages:
            if entry[0] == pkg:
                if domain not in entry[2]:
                    entry[2].append(domain)
                break
        else:
            packages.append([pkg, ver, [domain]])
    for pkg, _, _ in packages:
        if pkg not in LICENCES:
            sys.exit("no licence known for package %s: add it to LICENCES" % pkg)
    header = [
        "# language: " + name,
        "# code: " + code,
        "# locale: " + (loc or code + ".UTF-8"),
        "# page: %d" % page,
        "# source: Debian 12 packages: " + ", ".join(
            "%s %s (%s)" % (p, v, ", ".join(d + ".mo" for d in ds))
            for p, v, ds in packages),
        "# licence: " + ", ".join("%s (%s)" % (LICENCES[p], p) for p, _, _ in packages),
    ]
    return (header, lines, packages), total


def write_readme_table(readme, used):
    begin, end = "<!-- packages: begin -->", "<!-- packages: end -->"
    rows = ["| package | version | catalogs (.mo) | licence | languages |",
            "| --- | --- | --- | --- | --- |"]
    for pkg in sorted(used):
        ver, domains, tags = used[pkg]
        rows.append("| %s | %s | %s | %s | %s |" % (
            pkg, ver, ", ".join(d for d in DOMAINS if d in domains),
            LICENCES[pkg], " ".join(sorted(tags))))
    table = "\n".join(rows)
    if not os.path.exists(readme):
        print("no %s: package table not written" % readme, file=sys.stderr)
        return
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if begin not in text or end not in text:
        print("%s has no package markers: table not written" % readme, file=sys.stderr)
        return
    head, tail = text.split(begin, 1)
    _, tail = tail.split(end, 1)
    with open(readme, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + begin + "\n" + table + "\n" + end + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "tests", "data", "texts"))
    ap.add_argument("--readme", default=None,
                    help="README whose package table to rewrite (default OUT/README.md)")
    ap.add_argument("--count", type=int, default=COUNT)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    used = {}
    made, skipped = [], []
    for lang in LANGUAGES:
        result, total = build(lang, args.count)
        tag = lang[0]
        path = os.path.join(args.out, tag + ".txt")
        if result is None:
            skipped.append((tag, total))
            if os.path.exists(path):
                os.remove(path)
            continue
        header, lines, packages = result
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(header + lines) + "\n")
        made.append((tag, lang[4], len(lines), os.path.getsize(path)))
        for pkg, ver, domains in packages:
            entry = used.setdefault(pkg, (ver, set(), set()))
            entry[1].update(domains)
            entry[2].add(tag)
    write_readme_table(args.readme or os.path.join(args.out, "README.md"), used)
    for tag, page, n, size in made:
        print("%-8s %4d %4d messages %6d bytes" % (tag, page, n, size))
    for tag, total in skipped:
        print("%-8s skipped: %d usable messages" % (tag, total))


if __name__ == "__main__":
    main()
