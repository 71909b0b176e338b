"""The points of the snapshot PNGs, to compare with a canvas's pixels."""
import struct
import zlib


def png_rgb(path):
    """The points of an indexed (1 to 8 bits) or 8-bit RGB PNG as red, green, blue bytes."""
    return png_size_and_rgb(path)[2]


def png_size_and_rgb(path):
    """Width, height and the points of an indexed (1 to 8 bits), 8-bit RGB or RGBA PNG
    as red, green, blue bytes (alpha dropped)."""
    data = path.read_bytes()
    at, idat, palette = 8, b"", None
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    assert colour in (2, 3, 6) and (colour == 3 or depth == 8), (depth, colour)
    bits = depth * {2: 3, 3: 1, 6: 4}[colour]
    step = max(1, bits // 8)
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, up_left = previous[x], previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        previous = line
        if colour == 6:
            rows.append(b"".join(line[x:x + 3] for x in range(0, stride, 4)))
            continue
        if palette is None:
            rows.append(bytes(line))
            continue
        per_byte = 8 // depth
        indexes = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                   for x in range(width)]
        rows.append(b"".join(palette[3 * i:3 * i + 3] for i in indexes))
    return width, height, b"".join(rows)
