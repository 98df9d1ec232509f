#pragma once
// Values and records of the DirectDraw 7 / Direct3D 7 style device layer: the
// numbers the client passes (render states, stage states, blend factors,
// primitive types, vertex formats, caps bits) and the small descriptions it
// reads back (surface, pixel format, device caps). Only what the client uses.
#include <cstdint>

#include "platform/hresult.h"

namespace platform {

// Status codes of the device layer.
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
inline constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
inline constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
inline constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887601E4u);
inline constexpr HRESULT DDERR_GENERIC = E_FAIL;
inline constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FFu);
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
inline constexpr HRESULT D3DERR_SCENE_IN_SCENE = static_cast<HRESULT>(0x887602D2u);
inline constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = static_cast<HRESULT>(0x887602D3u);

struct GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
    friend bool operator==(const GUID&, const GUID&) = default;
};

// The device identifiers this layer offers. The values are this layer's own;
// the settings store whatever the enumeration reported.
inline constexpr GUID IID_IDirect3DHALDevice{0x7E5A0001u, 0x0001, 0x4C33, {0x9D, 0x20, 0x47, 0x4C, 0x32, 0x31, 0x00, 0x01}};
inline constexpr GUID IID_IDirect3DTnLHalDevice{0x7E5A0001u, 0x0002, 0x4C33, {0x9D, 0x20, 0x47, 0x4C, 0x32, 0x31, 0x00, 0x02}};
inline constexpr GUID IID_IDirect3DRGBDevice{0x7E5A0001u, 0x0003, 0x4C33, {0x9D, 0x20, 0x47, 0x4C, 0x32, 0x31, 0x00, 0x03}};

// Render states.
enum : uint32_t {
    D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_FILLMODE = 8,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_ALPHATESTENABLE = 15,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ZFUNC = 23,
    D3DRENDERSTATE_ALPHAREF = 24,
    D3DRENDERSTATE_ALPHAFUNC = 25,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_FOGCOLOR = 34,
    D3DRENDERSTATE_FOGTABLEMODE = 35,
    D3DRENDERSTATE_FOGSTART = 36,
    D3DRENDERSTATE_FOGEND = 37,
    D3DRENDERSTATE_FOGDENSITY = 38,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    D3DRENDERSTATE_ZBIAS = 47,
    D3DRENDERSTATE_RANGEFOGENABLE = 48,
    D3DRENDERSTATE_TEXTUREFACTOR = 60,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_FOGVERTEXMODE = 140,
    D3DRENDERSTATE_COLORVERTEX = 141,
    D3DRENDERSTATE_COUNT = 160,  // states are numbered below this
};

// Texture-stage states.
enum : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_ADDRESS = 12,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_BORDERCOLOR = 15,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    D3DTSS_MIPMAPLODBIAS = 19,
    D3DTSS_MAXMIPLEVEL = 20,
    D3DTSS_MAXANISOTROPY = 21,
    D3DTSS_COUNT = 32,
};
inline constexpr uint32_t kMaxTextureStages = 8;

// Texture operations.
enum : uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15,
    D3DTOP_BLENDCURRENTALPHA = 16,
    D3DTOP_PREMODULATE = 17,
    D3DTOP_MODULATEALPHA_ADDCOLOR = 18,
    D3DTOP_MODULATECOLOR_ADDALPHA = 19,
    D3DTOP_MODULATEINVALPHA_ADDCOLOR = 20,
    D3DTOP_MODULATEINVCOLOR_ADDALPHA = 21,
    D3DTOP_LAST = 21,  // bump mapping and dot products are not offered
};

// Texture-operation arguments and their modifiers.
enum : uint32_t {
    D3DTA_DIFFUSE = 0,
    D3DTA_CURRENT = 1,
    D3DTA_TEXTURE = 2,
    D3DTA_TFACTOR = 3,
    D3DTA_SPECULAR = 4,
    D3DTA_SELECTMASK = 0x0F,
    D3DTA_COMPLEMENT = 0x10,
    D3DTA_ALPHAREPLICATE = 0x20,
};

// Blend factors 1 to 13.
enum : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
    D3DBLEND_BOTHSRCALPHA = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
};

// Comparison functions 1 to 8.
enum : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

enum : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum : uint32_t { D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3 };
enum : uint32_t { D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3, D3DTADDRESS_BORDER = 4 };
// Magnification and minification filters: point 1, linear 2. Mip filter: none 1, point 2, linear 3.
enum : uint32_t { D3DTFG_POINT = 1, D3DTFG_LINEAR = 2, D3DTFN_POINT = 1, D3DTFN_LINEAR = 2 };
enum : uint32_t { D3DTFP_NONE = 1, D3DTFP_POINT = 2, D3DTFP_LINEAR = 3 };
enum : uint32_t { D3DTRANSFORMSTATE_WORLD = 1, D3DTRANSFORMSTATE_VIEW = 2, D3DTRANSFORMSTATE_PROJECTION = 3 };
enum : uint32_t { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

// Primitive types.
enum : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Vertex formats of pre-transformed vertices.
enum : uint32_t {
    D3DFVF_XYZRHW = 0x004,
    D3DFVF_DIFFUSE = 0x040,
    D3DFVF_SPECULAR = 0x080,
    D3DFVF_TEX1 = 0x100,
    D3DFVF_TEX2 = 0x200,
    D3DFVF_TLVERTEX1 = 0x1C4,  // x y z rhw, diffuse, specular, u v: 32 bytes
    D3DFVF_TLVERTEX2 = 0x2C4,  // the same with two coordinate sets: 40 bytes
};

enum : uint32_t { D3DCLEAR_TARGET = 1, D3DCLEAR_ZBUFFER = 2, D3DCLEAR_STENCIL = 4 };

// Surface lock flags. A write-only lock does not read the pixels back; an
// unlock after a read-only lock does not write them back.
enum : uint32_t { DDLOCK_WAIT = 0x1, DDLOCK_READONLY = 0x10, DDLOCK_WRITEONLY = 0x20 };
enum : uint32_t { DDBLT_WAIT = 0x1000000, DDBLT_DONOTWAIT = 0x8000000, DDBLT_ASYNC = 0x200, DDBLT_KEYSRC = 0x8000 };

// Cooperative levels.
enum : uint32_t {
    DDSCL_FULLSCREEN = 0x1,
    DDSCL_ALLOWREBOOT = 0x2,
    DDSCL_EXCLUSIVE = 0x10,
    DDSCL_NORMAL = 0x8,
    DDSCL_MULTITHREADED = 0x400,
    DDSCL_FPUSETUP = 0x800,
};

// Surface caps and description flags.
enum : uint32_t {
    DDSCAPS_BACKBUFFER = 0x4,
    DDSCAPS_COMPLEX = 0x8,
    DDSCAPS_FLIP = 0x10,
    DDSCAPS_OFFSCREENPLAIN = 0x40,
    DDSCAPS_PRIMARYSURFACE = 0x200,
    DDSCAPS_TEXTURE = 0x1000,
    DDSCAPS_3DDEVICE = 0x2000,
    DDSCAPS_VIDEOMEMORY = 0x4000,
    DDSCAPS_SYSTEMMEMORY = 0x800,
    DDSCAPS_ZBUFFER = 0x20000,
    DDSCAPS_MIPMAP = 0x400000,
    DDSD_MIPMAPCOUNT = 0x20000,
    DDSCAPS2_STEREOSURFACELEFT = 0x80000,
    DDSDM_STANDARDVGAMODE = 0x1,
};

// Pixel-format flags.
enum : uint32_t { DDPF_ALPHAPIXELS = 0x1, DDPF_RGB = 0x40, DDPF_ZBUFFER = 0x400, DDPF_STENCILBUFFER = 0x4000 };

// Caps bits.
enum : uint32_t {
    D3DPRASTERCAPS_FOGVERTEX = 0x80,
    D3DPRASTERCAPS_ZBUFFERLESSHSR = 0x8000,
    D3DPTFILTERCAPS_LINEARMIPLINEAR = 0x20,
    D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR = 0x20000,
    D3DDEVCAPS_HWRASTERIZATION = 0x80000,
    DDBD_32 = 0x100,
    DDBD_24 = 0x200,
    DDBD_16 = 0x400,
    DDCAPS2_CANRENDERWINDOWED = 0x80000,
};

struct DDPIXELFORMAT {
    uint32_t size = 0;  // 32 once filled
    uint32_t flags = 0;
    uint32_t bitCount = 0;  // bits per pixel, or the depth bits of a z-buffer format
    uint32_t redMask = 0;   // the z-bit mask of a z-buffer format
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
};

struct DDSURFACEDESC2 {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pitch = 0;  // bytes per row of a locked surface
    uint32_t refreshRate = 0;
    uint32_t caps = 0;
    uint32_t caps2 = 0;
    DDPIXELFORMAT format;
    void* surface = nullptr;  // pixels of a locked surface
};

struct DDCAPS {
    uint32_t caps = 0;
    uint32_t caps2 = 0;
};

struct D3DPRIMCAPS {
    uint32_t rasterCaps = 0;
    uint32_t textureFilterCaps = 0;
};

struct D3DDEVICEDESC7 {
    uint32_t devCaps = 0;
    D3DPRIMCAPS triCaps;
    uint32_t renderBitDepth = 0;  // DDBD_ bits
    uint32_t zBufferBitDepth = 0;
    uint32_t minTextureWidth = 0;
    uint32_t minTextureHeight = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxTextureAspectRatio = 0;
    uint32_t textureOpCaps = 0;
    uint16_t maxTextureBlendStages = 0;
    uint16_t maxSimultaneousTextures = 0;
    GUID deviceGUID;
};

struct D3DVIEWPORT7 {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

struct D3DMATRIX {
    float m[4][4] = {};
};

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DLIGHT7 {
    uint32_t type = 0;
    D3DCOLORVALUE diffuse, specular, ambient;
    float position[3] = {};
    float direction[3] = {};
};

// Bytes per vertex of a vertex format; 0 for a format the layer does not draw.
// Inline: every draw asks, and nearly every one comes in one of the client's
// two formats, which are answered first.
inline uint32_t VertexStride(uint32_t fvf) {
    if (fvf == D3DFVF_TLVERTEX1) return 32;
    if (fvf == D3DFVF_TLVERTEX2) return 40;
    if ((fvf & 0xE) != D3DFVF_XYZRHW) return 0;
    const uint32_t texSets = (fvf >> 8) & 0xF;
    if (texSets > 2 || (fvf & ~0x3C4u & ~0xF00u) != 0) return 0;
    return 16 + ((fvf & D3DFVF_DIFFUSE) ? 4 : 0) + ((fvf & D3DFVF_SPECULAR) ? 4 : 0) + 8 * texSets;
}

}  // namespace platform
