"""An ICC matrix/TRC display profile's colours in sRGB, computed from the
profile's own colorant (rXYZ, gXYZ, bXYZ) and tone-curve (rTRC, gTRC, bTRC)
tags: the reference a converted pick is measured against, independent of
LittleCMS. Relative colorimetric: the colorants are already in the D50
connection space, which Bradford takes to D65 for sRGB."""

import struct

PROFILES = "/usr/share/color/icc/colord"

BRADFORD_D50_TO_D65 = ((0.955473421488075, -0.02309845494876471, 0.06325924320057072),
                       (-0.0283697093338637, 1.0099953980813041, 0.021041441191917323),
                       (0.012314014864481998, -0.020507649298898964, 1.330365926242124))
XYZ_D65_TO_LINEAR_SRGB = ((3.2409699419045226, -1.537383177570094, -0.4986107602930034),
                          (-0.9692436362808796, 1.8759675015077202, 0.04155505740717559),
                          (0.05563007969699366, -0.20397695888897652, 1.0569715142428786))


def times(matrix, vector):
    return tuple(sum(m * v for m, v in zip(row, vector)) for row in matrix)


def s15(data, offset):
    return struct.unpack_from(">i", data, offset)[0] / 65536


class MatrixProfile:
    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        count = struct.unpack_from(">I", self.data, 128)[0]
        self.tags = {}
        for i in range(count):
            signature, offset, size = struct.unpack_from(">4sII", self.data, 132 + 12 * i)
            self.tags[signature.decode("latin-1")] = (offset, size)
        self.colorants = [self.xyz(tag) for tag in ("rXYZ", "gXYZ", "bXYZ")]
        self.curves = [self.curve(tag) for tag in ("rTRC", "gTRC", "bTRC")]

    def xyz(self, tag):
        offset, _ = self.tags[tag]
        assert self.data[offset:offset + 4] == b"XYZ "
        return tuple(s15(self.data, offset + 8 + 4 * i) for i in range(3))

    def curve(self, tag):
        offset, _ = self.tags[tag]
        kind = self.data[offset:offset + 4]
        if kind == b"curv":
            count = struct.unpack_from(">I", self.data, offset + 8)[0]
            if count == 0:
                return lambda v: v
            if count == 1:
                gamma = struct.unpack_from(">H", self.data, offset + 12)[0] / 256
                return lambda v: v ** gamma
            table = struct.unpack_from(f">{count}H", self.data, offset + 12)

            def interpolated(v):
                place = v * (count - 1)
                low = min(int(place), count - 2)
                share = place - low
                return (table[low] * (1 - share) + table[low + 1] * share) / 65535
            return interpolated
        if kind == b"para":
            function = struct.unpack_from(">H", self.data, offset + 8)[0]
            g, a, b, c, d, e, f = (list(s15(self.data, offset + 12 + 4 * i) for i in range(7))
                                   + [0] * 7)[:7]
            if function == 0:
                return lambda v: v ** g
            if function == 3:
                return lambda v: (a * v + b) ** g if v >= d else c * v
            raise ValueError(f"parametric curve {function} is not handled here")
        raise ValueError(f"{tag} is a {kind!r}, not a curve")

    def to_srgb(self, rgb):
        """8-bit device values to unclipped sRGB fractions."""
        linear = [curve(v / 255) for curve, v in zip(self.curves, rgb)]
        xyz_d50 = tuple(sum(self.colorants[c][row] * linear[c] for c in range(3))
                        for row in range(3))
        linear_srgb = times(XYZ_D65_TO_LINEAR_SRGB, times(BRADFORD_D50_TO_D65, xyz_d50))

        def encoded(v):
            sign = -1 if v < 0 else 1
            v = abs(v)
            return sign * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055)
        return tuple(encoded(v) for v in linear_srgb)


def clipped(srgb):
    return tuple(round(min(max(v, 0), 1) * 255) for v in srgb)
