"""Reading the line format shared by dump_windows.c and dump_ondrel.cpp, and
the digests that tests/unicode/AnsiCodePageTest.cpp checks."""


class Page:
    def __init__(self, cp):
        self.cp = cp
        self.leads = set()
        self.rows = {}  # input bytes -> tuple of output code units

    def decode(self, data):
        """What the page gives for any 1- or 2-byte input, derived from the rows."""
        if data in self.rows:
            return self.rows[data]
        # A 2-byte input that is not a pair: two inputs of one byte.
        assert len(data) == 2 and data[0] not in self.leads
        return self.rows[data[:1]] + self.rows[data[1:]]


def _fields(path):
    for line in open(path, encoding='ascii'):
        fields = line.split()
        if fields:
            if len(fields) > 2 and fields[2].startswith('ERROR'):
                raise ValueError(f'conversion failed: {line.strip()}')
            yield fields


def read_decoding(path):
    pages = {}
    for fields in _fields(path):
        cp = int(fields[0])
        page = pages.setdefault(cp, Page(cp))
        if fields[1] == 'info':
            continue
        if fields[1] == 'lead':
            page.leads.add(int(fields[2], 16))
            continue
        units = tuple(int(u, 16) for u in fields[2].split(',')) if len(fields) > 2 else ()
        page.rows[bytes.fromhex(fields[1])] = units
    return pages


def read_encoding(path):
    """{cp: {units tuple: output bytes}}"""
    pages = {}
    for fields in _fields(path):
        units = tuple(int(u, 16) for u in fields[1].split(','))
        pages.setdefault(int(fields[0]), {})[units] = bytes.fromhex(fields[2] if len(fields) > 2 else '')
    return pages


def decode_cells(page):
    """The table cells behind the rows: each non-lead byte, and each pair
    whose trail byte is not NUL (a lead byte before NUL stands alone)."""
    cells = {}
    for data, units in page.rows.items():
        if len(data) == 1 and data[0] in page.leads:
            continue
        if len(data) == 2 and data[1] == 0:
            continue
        if len(units) != 1:
            raise ValueError(f'{page.cp} {data.hex()}: one unit expected, got {units}')
        cells[data[0] if len(data) == 1 else data[0] << 8 | data[1]] = units[0]
    return cells


class Fnv1a64:
    def __init__(self):
        self.value = 0xCBF29CE484222325

    def feed(self, data):
        for b in data:
            self.value = ((self.value ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF


def decode_digest(page):
    """Over the decoding of every 1-byte and then every 2-byte input, each
    as its unit count and its units, low byte first."""
    h = Fnv1a64()
    inputs = [bytes([b]) for b in range(256)] + [bytes([a, b]) for a in range(256) for b in range(256)]
    for data in inputs:
        units = page.decode(data)
        h.feed([len(units)])
        for u in units:
            h.feed([u & 0xFF, u >> 8])
    return h.value


def encode_digest(encoding):
    """Over the encoding of every code unit but the surrogates, each as its
    byte count and its bytes."""
    h = Fnv1a64()
    for u in range(0x10000):
        if 0xD800 <= u <= 0xDFFF:
            continue
        data = encoding[(u,)]
        h.feed([len(data)])
        h.feed(data)
    return h.value
