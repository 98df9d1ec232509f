// The OpenGL 2.1 back end of the drawing device. Frames are drawn into an
// off-screen target (colour texture and depth buffer) whose rows are stored
// top row first, as the device layer counts them; showing a frame copies it
// into the window, so the target keeps its content after a frame is shown.
//
// Pixel centres: Direct3D puts the centre of pixel (i, j) at (i, j), OpenGL at
// (i + 0.5, j + 0.5). Every vertex is moved by half a pixel right and down,
// which is the only shift between the two: a quad from (0, 0) to (4, 4)
// covers exactly pixels 0 to 3 in both.
//
// Pre-transformed vertices carry 1/w; the vertex shader puts w back into the
// position so OpenGL interpolates texture coordinates perspective-correctly.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <string>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/directdraw.h"
#include "platform/swappacing.h"

namespace platform {

namespace {

#define GL_FUNCTIONS(X)                                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                    \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                          \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)            \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                        \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                  \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                        \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                  \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                          \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                              \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                  \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                        \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                              \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                    \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                  \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                      \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                              \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                    \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                    \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                      \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                    \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                      \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                      \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                      \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)          \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)        \
    X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f)                            \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)

// Buffer objects, for the scene's vertex upload: without them every vertex
// is drawn from the client's memory, as before.
#define GL_BUFFER_FUNCTIONS(X)                                              \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                    \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                              \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                    \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                    \
    X(PFNGLMAPBUFFERPROC, glMapBuffer)                                      \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)

struct Gl {
#define DECLARE(type, name) type name = nullptr;
    GL_FUNCTIONS(DECLARE)
    GL_BUFFER_FUNCTIONS(DECLARE)
#undef DECLARE
    bool buffers = false;  // every buffer function is there
    bool Load() {
#define LOAD(type, name) name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));
        GL_FUNCTIONS(LOAD)
        GL_BUFFER_FUNCTIONS(LOAD)
#undef LOAD
#define CHECK(type, name) &&name
        buffers = true GL_BUFFER_FUNCTIONS(CHECK);
        return true GL_FUNCTIONS(CHECK);
#undef CHECK
    }
};

const char* kVertexShader = R"(#version 120
attribute vec4 aPosition;  // x, y, z, rhw
attribute vec4 aDiffuse;   // bytes b, g, r, a
attribute vec4 aSpecular;
attribute vec2 aTex0;      // u0, v0
attribute vec2 aTex1;      // u1, v1: zeros for vertices without a second set
uniform vec2 uTarget;
varying vec4 vDiffuse;
varying vec4 vSpecular;
varying vec4 vTexCoords;
void main() {
    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
    // Half a pixel: Direct3D's pixel centres lie on whole coordinates.
    vec2 ndc = (aPosition.xy + vec2(0.5)) / uTarget * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, (aPosition.z * 2.0 - 1.0) * w, w);
    vDiffuse = aDiffuse.zyxw;
    vSpecular = aSpecular.zyxw;
    vTexCoords = vec4(aTex0, aTex1);
}
)";

// Texture stages as Direct3D 7 defines them. An argument is its selector
// (0 diffuse, 1 current, 2 texture, 3 factor, 4 specular) + 10 when
// complemented + 20 when the alpha is replicated.
//
// A draw's stage operations, arguments and switches come in as constants
// defined ahead of this text (one program for each set of them): the
// compiler then keeps only what the draw uses. A software rasteriser runs
// every branch of a shader for every pixel, whichever the draw takes.
const char* kFragmentShader = R"(
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform float uAlphaRef;
uniform vec4 uFogColor;
uniform vec4 uFactor;
varying vec4 vDiffuse;
varying vec4 vSpecular;
varying vec4 vTexCoords;

vec4 Sample(sampler2D unit, int hasTex, int noAlpha, int keyed, int coordSet) {
    if (hasTex == 0) return vec4(1.0);
    vec2 uv = coordSet == 0 ? vTexCoords.xy : vTexCoords.zw;
    vec4 t = texture2D(unit, uv);
    if (noAlpha == 1) {
        if (COLOR_KEY == 1 && keyed == 1 && t.a < 0.5) discard;
        t.a = 1.0;
    } else if (COLOR_KEY == 1 && keyed == 1 && t.a < 0.002) {
        discard;
    }
    return t;
}

vec4 Arg(int a, vec4 tex, vec4 cur) {
    bool replicate = false;
    bool complement = false;
    if (a >= 20) { replicate = true; a -= 20; }
    if (a >= 10) { complement = true; a -= 10; }
    vec4 v = a == 0 ? vDiffuse : a == 1 ? cur : a == 2 ? tex : a == 3 ? uFactor : vSpecular;
    if (complement) v = vec4(1.0) - v;
    if (replicate) v = vec4(v.a);
    return v;
}

vec4 Op(int op, vec4 a1, vec4 a2, vec4 tex, vec4 cur) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return 2.0 * a1 * a2;
    if (op == 6) return 4.0 * a1 * a2;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - vec4(0.5);
    if (op == 9) return 2.0 * (a1 + a2 - vec4(0.5));
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    if (op == 12) return mix(a2, a1, vDiffuse.a);
    if (op == 13) return mix(a2, a1, tex.a);
    if (op == 14) return mix(a2, a1, uFactor.a);
    if (op == 15) return a1 + a2 * (1.0 - tex.a);
    if (op == 16) return mix(a2, a1, cur.a);
    if (op == 18) return vec4(a1.rgb + a1.a * a2.rgb, a1.a);
    if (op == 19) return vec4(a1.rgb * a2.rgb + vec3(a1.a), a1.a);
    if (op == 20) return vec4((1.0 - a1.a) * a2.rgb + a1.rgb, a1.a);
    if (op == 21) return vec4((vec3(1.0) - a1.rgb) * a2.rgb + vec3(a1.a), a1.a);
    return a1;
}

vec4 Stage(int colorOp, int colorArg1, int colorArg2, int alphaOp, int alphaArg1, int alphaArg2, vec4 tex, vec4 cur) {
    vec3 rgb = clamp(Op(colorOp, Arg(colorArg1, tex, cur), Arg(colorArg2, tex, cur), tex, cur).rgb, 0.0, 1.0);
    float a = alphaOp == 1 ? cur.a : clamp(Op(alphaOp, Arg(alphaArg1, tex, cur), Arg(alphaArg2, tex, cur), tex, cur).a, 0.0, 1.0);
    return vec4(rgb, a);
}

bool Passes(float a) {
    float v = floor(a * 255.0 + 0.5);
    float r = uAlphaRef;
    if (ALPHA_FUNC == 1) return false;
    if (ALPHA_FUNC == 2) return v < r;
    if (ALPHA_FUNC == 3) return v == r;
    if (ALPHA_FUNC == 4) return v <= r;
    if (ALPHA_FUNC == 5) return v > r;
    if (ALPHA_FUNC == 6) return v != r;
    if (ALPHA_FUNC == 7) return v >= r;
    return true;
}

void main() {
    vec4 cur = vDiffuse;
    if (STAGE0_0 != 1) {
        cur = Stage(STAGE0_0, STAGE0_1, STAGE0_2, STAGE0_3, STAGE0_4, STAGE0_5,
                    Sample(uTex0, HAS_TEX0, NO_ALPHA0, KEYED0, COORD_SET0), cur);
        if (STAGE1_0 != 1)
            cur = Stage(STAGE1_0, STAGE1_1, STAGE1_2, STAGE1_3, STAGE1_4, STAGE1_5,
                        Sample(uTex1, HAS_TEX1, NO_ALPHA1, KEYED1, COORD_SET1), cur);
    }
    if (SPECULAR == 1) cur.rgb = clamp(cur.rgb + vSpecular.rgb, 0.0, 1.0);
    if (FOG == 1) cur.rgb = mix(uFogColor.rgb, cur.rgb, vSpecular.a);
    if (ALPHA_TEST == 1 && !Passes(cur.a)) discard;
    gl_FragColor = cur;
}
)";

// The constants a fragment program is made for, in the order of
// kFragmentConstantNames. Values that draw alike are stored alike, so the
// number of programs stays small whatever the states hold.
constexpr const char* kFragmentConstantNames[] = {
    "STAGE0_0", "STAGE0_1", "STAGE0_2", "STAGE0_3", "STAGE0_4",   "STAGE0_5",   "STAGE1_0",   "STAGE1_1",
    "STAGE1_2", "STAGE1_3", "STAGE1_4", "STAGE1_5", "HAS_TEX0",   "HAS_TEX1",   "NO_ALPHA0",  "NO_ALPHA1",
    "KEYED0",   "KEYED1",   "COORD_SET0", "COORD_SET1", "COLOR_KEY", "ALPHA_TEST", "ALPHA_FUNC", "FOG",
    "SPECULAR"};
using FragmentKey = std::array<int8_t, std::size(kFragmentConstantNames)>;

// An operation the shader does not know draws as its first argument (0).
int8_t StageOp(uint32_t op) { return op >= 1 && op <= 21 && op != 17 ? static_cast<int8_t>(op) : 0; }

int8_t StageArg(uint32_t a) {
    return static_cast<int8_t>((a & D3DTA_SELECTMASK) + ((a & D3DTA_COMPLEMENT) ? 10 : 0) +
                               ((a & D3DTA_ALPHAREPLICATE) ? 20 : 0));
}

// A comparison the shader does not know lets every pixel pass (0).
int8_t AlphaFunc(uint32_t f) { return f >= 1 && f <= 7 ? static_cast<int8_t>(f) : 0; }

FragmentKey KeyOf(const DeviceState& state) {
    const auto& rs = state.render;
    FragmentKey key{};
    for (int s = 0; s < 2; ++s) {
        const auto& st = state.stage[s];
        int8_t* stage = key.data() + 6 * s;
        stage[0] = StageOp(st[D3DTSS_COLOROP]);
        stage[1] = StageArg(st[D3DTSS_COLORARG1]);
        stage[2] = StageArg(st[D3DTSS_COLORARG2]);
        stage[3] = StageOp(st[D3DTSS_ALPHAOP]);
        stage[4] = StageArg(st[D3DTSS_ALPHAARG1]);
        stage[5] = StageArg(st[D3DTSS_ALPHAARG2]);
        const Texture* t = state.texture[s];
        key[12 + s] = t ? 1 : 0;
        key[14 + s] = t && t->Format().alphaMask == 0 ? 1 : 0;
        key[16 + s] = t && t->ColorKey().has_value() ? 1 : 0;
        key[18 + s] = st[D3DTSS_TEXCOORDINDEX] == 1 ? 1 : 0;
    }
    key[20] = rs[D3DRENDERSTATE_COLORKEYENABLE] ? 1 : 0;
    key[21] = rs[D3DRENDERSTATE_ALPHATESTENABLE] ? 1 : 0;
    key[22] = AlphaFunc(rs[D3DRENDERSTATE_ALPHAFUNC]);
    // Pre-transformed vertices bring their own fog factor in the specular alpha.
    key[23] = rs[D3DRENDERSTATE_FOGENABLE] && rs[D3DRENDERSTATE_FOGTABLEMODE] == D3DFOG_NONE ? 1 : 0;
    key[24] = rs[D3DRENDERSTATE_SPECULARENABLE] ? 1 : 0;
    return key;
}

std::string FragmentSource(const FragmentKey& key) {
    std::string source = "#version 120\n";
    for (size_t i = 0; i < key.size(); ++i)
        source += "#define " + std::string(kFragmentConstantNames[i]) + " " + std::to_string(key[i]) + "\n";
    return source + kFragmentShader;
}

GLenum BlendFactor(uint32_t f, bool source) {
    switch (f) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT: return source ? GL_SRC_ALPHA_SATURATE : GL_ONE;
        default: return GL_ONE;
    }
}

GLenum Compare(uint32_t f) {
    static const GLenum table[] = {GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f <= 8 ? table[f] : GL_ALWAYS;
}

// The texel coordinate of a vertex less its pixel coordinate, along one axis.
// Between pixel centres (whole coordinates) and texel centres (whole + 0.5)
// the offset is whole + 0.5 when a draw maps its texels one to one.
double TexelOffset(float coordinate, uint32_t size, float pixel) {
    return static_cast<double>(coordinate) * size - static_cast<double>(pixel);
}

bool OnTexelCentre(double offset) { return offset - std::floor(offset) == 0.5; }

// True when every triangle of the batch lays the texture on the screen one
// texel to a pixel, with each pixel centre on a texel centre (a screen-
// aligned picture of the texture's own size whose corners lie on pixel
// corners). Linear filtering then gives its neighbours no weight, and
// nearest filtering, much cheaper for a software rasteriser, reads the very
// same texels. Offsets are worked out exactly (a float's product with a
// texture size fits a double), so only an exact fit counts.
bool TexelsOnPixelCentres(const DrawBatch& batch, bool secondCoordinates, uint32_t width, uint32_t height) {
    if (batch.kind != PrimitiveClass::Triangles || batch.VertexCount() == 0 || batch.IndexCount() % 3 != 0) return false;
    // The same depth everywhere: texture coordinates run straight across the screen.
    std::optional<float> rhw;
    bool fits = true;
    batch.ForEachSpan([&](const VertexSpan& span) {
        if (!fits) return;
        for (uint32_t i = 0; i < span.vertexCount && fits; ++i) {
            const float r = span.Vertex(i).rhw;
            if (!rhw) rhw = r;
            fits = std::memcmp(&r, &*rhw, sizeof r) == 0;
        }
        if (span.indexCount % 3 != 0) fits = false;
        for (uint32_t i = 0; i < span.indexCount && fits; i += 3) {
            double first[2] = {};
            for (uint32_t corner = 0; corner < 3 && fits; ++corner) {
                const uint32_t index = span.indices[i + corner];
                if (index >= span.vertexCount) {
                    fits = false;
                    break;
                }
                const BatchVertex v = span.Vertex(index);
                const double offsets[2] = {TexelOffset(secondCoordinates ? v.u1 : v.u0, width, v.x),
                                           TexelOffset(secondCoordinates ? v.v1 : v.v0, height, v.y)};
                if (!OnTexelCentre(offsets[0]) || !OnTexelCentre(offsets[1])) {
                    fits = false;
                } else if (corner == 0) {
                    first[0] = offsets[0];
                    first[1] = offsets[1];
                } else if (offsets[0] != first[0] || offsets[1] != first[1]) {
                    fits = false;
                }
            }
        }
    });
    return fits;
}

// The minifying filter that samples a mip-map chain: within a level as the
// stage's minifying filter says, between levels as its mip filter says.
GLint MipMinFilter(bool linearInLevel, bool linearBetweenLevels) {
    if (linearInLevel) return linearBetweenLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    return linearBetweenLevels ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

GLint Address(uint32_t a) {
    switch (a) {
        case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}


struct GlTexture {
    GLuint name = 0;
    uint64_t version = 0;
    // What was uploaded last, kept once the texture has been uploaded a
    // second time (a window redrawn every frame): an update that wrote the
    // same pixels is then not converted and uploaded again.
    std::vector<uint8_t> bits;
    std::optional<uint32_t> colorKey;
    bool opaque = false;  // every texel uploaded has alpha 255
    std::vector<uint64_t> levelVersions;  // of the mip-map levels below the top, as uploaded
};

class GlRasterizer : public Rasterizer {
public:
    GlRasterizer(SDL_Window* window, SDL_GLContext context, const Gl& gl, SwapPacing pacing)
        : window_(window), context_(context), gl_(gl), pacing_(pacing) {}
    ~GlRasterizer() override {
        SDL_GL_MakeCurrent(window_, context_);
        for (auto& [texture, gt] : textures_) glDeleteTextures(1, &gt.name);
        for (auto& [id, target] : offscreen_) {
            gl_.glDeleteFramebuffers(1, &target.fbo);
            glDeleteTextures(1, &target.colour);
        }
        DeleteTargets();
        for (auto& [key, program] : programs_) gl_.glDeleteProgram(program.name);
        if (vertexShader_) gl_.glDeleteShader(vertexShader_);
        if (uploadBuffer_) {
            if (uploadMapped_) {
                gl_.glBindBuffer(GL_ARRAY_BUFFER, uploadBuffer_);
                gl_.glUnmapBuffer(GL_ARRAY_BUFFER);
            }
            gl_.glDeleteBuffers(1, &uploadBuffer_);
        }
        if (sharedIndexBuffer_) gl_.glDeleteBuffers(1, &sharedIndexBuffer_);
        SDL_GL_DeleteContext(context_);
    }

    // The scene's vertices in a buffer object of their own, filled in one
    // go (by the caller's threads) before the scene is drawn: its draws then
    // hand the driver only their indices, where client arrays have it copy
    // every vertex at every draw. The buffer is given fresh memory each
    // scene, so the driver need not wait for the last scene's draws.
    uint8_t* MapVertexUpload(size_t bytes) override {
        if (!gl_.buffers || bytes == 0 || bytes > static_cast<size_t>(std::numeric_limits<GLsizeiptr>::max()))
            return nullptr;
        SDL_GL_MakeCurrent(window_, context_);
        if (!uploadBuffer_) gl_.glGenBuffers(1, &uploadBuffer_);
        if (!uploadBuffer_) return nullptr;
        uploadRanges_.clear();
        gl_.glBindBuffer(GL_ARRAY_BUFFER, uploadBuffer_);
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
        void* memory = gl_.glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
        gl_.glBindBuffer(GL_ARRAY_BUFFER, 0);
        uploadMapped_ = memory != nullptr;
        return static_cast<uint8_t*>(memory);
    }
    void UnmapVertexUpload(const std::vector<UploadedRange>& ranges) override {
        if (!uploadMapped_) return;
        SDL_GL_MakeCurrent(window_, context_);
        gl_.glBindBuffer(GL_ARRAY_BUFFER, uploadBuffer_);
        // A buffer whose memory was lost while mapped (a mode change) holds
        // nothing: its vertices are drawn from the client's memory.
        const bool kept = gl_.glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        gl_.glBindBuffer(GL_ARRAY_BUFFER, 0);
        uploadMapped_ = false;
        if (kept) uploadRanges_ = ranges;
    }
    void DropVertexUpload() override { uploadRanges_.clear(); }

    // The vertex shader every program shares, and the first program (a
    // check that the shaders build here at all).
    bool BuildProgram() {
        colourFormat_ = ChooseColourFormat();
        vertexShader_ = Compile(GL_VERTEX_SHADER, kVertexShader);
        if (!vertexShader_) return false;
        return ProgramFor(FragmentKey{}) != nullptr;
    }

    bool CreateTargets(uint32_t width, uint32_t height, uint32_t depthBits) override {
        SDL_GL_MakeCurrent(window_, context_);
        DeleteTargets();
        current_ = 0;
        main_.width = width;
        main_.height = height;
        glGenTextures(1, &main_.colour);
        glBindTexture(GL_TEXTURE_2D, main_.colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, colourFormat_, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        gl_.glGenFramebuffers(1, &main_.fbo);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, main_.fbo);
        gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, main_.colour, 0);
        if (depthBits) {
            const GLenum format = depthBits <= 16 ? GL_DEPTH_COMPONENT16
                                  : depthBits <= 24 ? GL_DEPTH_COMPONENT24
                                                    : GL_DEPTH_COMPONENT32;
            gl_.glGenRenderbuffers(1, &main_.depth);
            gl_.glBindRenderbuffer(GL_RENDERBUFFER, main_.depth);
            gl_.glRenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
            gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, main_.depth);
        }
        const bool ok = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return ok;
    }

    void Clear(const D3DVIEWPORT7& area, uint32_t flags, uint32_t argb, float z) override {
        Bind();
        glEnable(GL_SCISSOR_TEST);
        Scissor(area);
        GLbitfield bits = 0;
        if (flags & D3DCLEAR_TARGET) {
            glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                         (argb >> 24) / 255.0f);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if ((flags & D3DCLEAR_ZBUFFER) && Cur().depth) {
            glClearDepth(z);
            glDepthMask(GL_TRUE);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (bits) glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    void Draw(const DeviceState& state, const DrawBatch& batch) override {
        Bind();
        ++draws_;
        const auto& rs = state.render;
        const FragmentKey key = KeyOf(state);
        const Program* program = ProgramFor(key);
        if (!program) return;
        if (program->name != usedProgram_) {
            gl_.glUseProgram(program->name);
            usedProgram_ = program->name;
        }
        gl_.glUniform2f(program->target, static_cast<float>(Cur().width), static_cast<float>(Cur().height));
        for (int s = 0; s < 2; ++s) {
            const auto& st = state.stage[s];
            Texture* t = state.texture[s];
            gl_.glActiveTexture(GL_TEXTURE0 + s);
            if (t) {
                glBindTexture(GL_TEXTURE_2D, Upload(t));
                GLint mag = st[D3DTSS_MAGFILTER] == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR;
                GLint min = st[D3DTSS_MINFILTER] == D3DTFN_POINT ? GL_NEAREST : GL_LINEAR;
                if ((mag != GL_NEAREST || min != GL_NEAREST) &&
                    TexelsOnPixelCentres(batch, st[D3DTSS_TEXCOORDINDEX] == 1, t->Width(), t->Height()))
                    mag = min = GL_NEAREST;
                else if (t->MipLevelBelow() && st[D3DTSS_MIPFILTER] != D3DTFP_NONE)
                    min = MipMinFilter(min == GL_LINEAR, st[D3DTSS_MIPFILTER] == D3DTFP_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Address(st[D3DTSS_ADDRESSU]));
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Address(st[D3DTSS_ADDRESSV]));
                const uint32_t b = st[D3DTSS_BORDERCOLOR];
                const float border[4] = {((b >> 16) & 0xFF) / 255.0f, ((b >> 8) & 0xFF) / 255.0f, (b & 0xFF) / 255.0f,
                                         (b >> 24) / 255.0f};
                glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
            } else {
                glBindTexture(GL_TEXTURE_2D, 0);
            }
        }
        gl_.glActiveTexture(GL_TEXTURE0);
        gl_.glUniform1f(program->alphaRef, static_cast<float>(rs[D3DRENDERSTATE_ALPHAREF] & 0xFF));
        const uint32_t fc = rs[D3DRENDERSTATE_FOGCOLOR];
        gl_.glUniform4f(program->fogColor, ((fc >> 16) & 0xFF) / 255.0f, ((fc >> 8) & 0xFF) / 255.0f,
                        (fc & 0xFF) / 255.0f, 1.0f);
        const uint32_t tf = rs[D3DRENDERSTATE_TEXTUREFACTOR];
        gl_.glUniform4f(program->factor, ((tf >> 16) & 0xFF) / 255.0f, ((tf >> 8) & 0xFF) / 255.0f,
                        (tf & 0xFF) / 255.0f, (tf >> 24) / 255.0f);

        // Blending, depth and culling.
        uint32_t src = rs[D3DRENDERSTATE_SRCBLEND], dst = rs[D3DRENDERSTATE_DESTBLEND];
        if (src == D3DBLEND_BOTHSRCALPHA) src = D3DBLEND_SRCALPHA, dst = D3DBLEND_INVSRCALPHA;
        if (src == D3DBLEND_BOTHINVSRCALPHA) src = D3DBLEND_INVSRCALPHA, dst = D3DBLEND_SRCALPHA;
        // Blending by source alpha with every fragment's alpha 1 writes the
        // source as it is: drawn unblended, the pixels are the same and a
        // software rasteriser does not read the target.
        const bool overwrites = src == D3DBLEND_SRCALPHA && dst == D3DBLEND_INVSRCALPHA && AlphaAlwaysOne(state, key, batch);
        if (rs[D3DRENDERSTATE_ALPHABLENDENABLE] && !overwrites) {
            glEnable(GL_BLEND);
            glBlendFunc(BlendFactor(src, true), BlendFactor(dst, false));
        } else {
            glDisable(GL_BLEND);
        }
        if (rs[D3DRENDERSTATE_ZENABLE] && Cur().depth) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(Compare(rs[D3DRENDERSTATE_ZFUNC]));
            glDepthMask(rs[D3DRENDERSTATE_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // The same coordinates read with y down (Direct3D) and y up (here)
        // turn clockwise into counter-clockwise.
        switch (rs[D3DRENDERSTATE_CULLMODE]) {
            case D3DCULL_CW:
                glEnable(GL_CULL_FACE);
                glFrontFace(GL_CW);
                glCullFace(GL_BACK);
                break;
            case D3DCULL_CCW:
                glEnable(GL_CULL_FACE);
                glFrontFace(GL_CW);
                glCullFace(GL_FRONT);
                break;
            default: glDisable(GL_CULL_FACE); break;
        }
        const D3DVIEWPORT7& vp = state.viewport;
        glViewport(0, 0, static_cast<GLsizei>(Cur().width), static_cast<GLsizei>(Cur().height));
        glEnable(GL_SCISSOR_TEST);
        Scissor(vp);

        // Each piece is drawn from where its vertices lie (the scene's
        // upload, the renderer's streams or the batch's own copies) in the
        // layout they have: the driver reads every vertex once, with no copy
        // made here.
        const GLenum mode = batch.kind == PrimitiveClass::Points  ? GL_POINTS
                            : batch.kind == PrimitiveClass::Lines ? GL_LINES
                                                                  : GL_TRIANGLES;
        for (GLuint i = 0; i < 4; ++i) gl_.glEnableVertexAttribArray(i);
        bool fromUpload = false, sharedBound = false;
        batch.ForEachSpan([&](const VertexSpan& span) {
            if (span.indexCount == 0) return;
            const auto stride = static_cast<GLsizei>(span.stride);
            const uint8_t* base = span.data;
            // Vertices in the scene's upload are read from the buffer (the
            // pointers are offsets into it); the rest from where they lie.
            bool uploaded = false;
            size_t offset = 0;
            if (!uploadRanges_.empty())
                if (const std::optional<size_t> at =
                        FindUploaded(uploadRanges_, span.data, size_t{span.vertexCount} * span.stride)) {
                    uploaded = true;
                    offset = *at;
                }
            if (uploaded != fromUpload) {
                fromUpload = uploaded;
                gl_.glBindBuffer(GL_ARRAY_BUFFER, fromUpload ? uploadBuffer_ : 0);
            }
            // A field of the first vertex: its address, or its offset in the buffer.
            const auto field = [&](size_t at) -> const void* {
                if (uploaded) return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset + at));
                return base + at;
            };
            gl_.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, field(offsetof(BatchVertex, x)));
            gl_.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, field(offsetof(BatchVertex, diffuse)));
            gl_.glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, field(offsetof(BatchVertex, specular)));
            gl_.glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, field(offsetof(BatchVertex, u0)));
            if (span.SecondSet()) {
                gl_.glEnableVertexAttribArray(4);
                gl_.glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, field(offsetof(BatchVertex, u1)));
            } else {
                // A vertex without a second set reads it as zeros.
                gl_.glDisableVertexAttribArray(4);
                gl_.glVertexAttrib2f(4, 0.0f, 0.0f);
            }
            // The shared indices lie in a buffer of their own, so the driver
            // copies none of them at the draw.
            const SharedIndexTable table = SharedIndices();
            const bool shared = table.Holds(span.indices) && SharedIndexBuffer();
            if (shared != sharedBound) {
                sharedBound = shared;
                gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared ? sharedIndexBuffer_ : 0);
            }
            const void* indices = span.indices;
            if (shared)
                indices = reinterpret_cast<const void*>(static_cast<uintptr_t>(span.indices - table.data) *
                                                        sizeof(uint32_t));
            glDrawElements(mode, static_cast<GLsizei>(span.indexCount), GL_UNSIGNED_INT, indices);
        });
        if (fromUpload) gl_.glBindBuffer(GL_ARRAY_BUFFER, 0);
        if (sharedBound) gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
    }

    void ReadPixels(uint32_t* argb, uint32_t pitchBytes) override {
        Bind();
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitchBytes / 4));
        glReadPixels(0, 0, static_cast<GLsizei>(Cur().width), static_cast<GLsizei>(Cur().height), GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }

    void WritePixels(const uint32_t* argb, uint32_t pitchBytes) override {
        Bind();
        glBindTexture(GL_TEXTURE_2D, Cur().colour);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitchBytes / 4));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(Cur().width), static_cast<GLsizei>(Cur().height), GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }

    bool Present(const RECT& source, const RECT& destination) override {
        if (!main_.fbo) return false;
        SDL_GL_MakeCurrent(window_, context_);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, main_.fbo);
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        // Only a window the copy leaves partly uncovered is cleared first:
        // clearing what the copy overwrites costs a whole pass over the
        // window on a software rasteriser.
        if (!CoversWindow(source, destination, w, h)) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // The window counts rows from the bottom.
        gl_.glBlitFramebuffer(source.left, source.top, source.right, source.bottom, destination.left, h - destination.top,
                              destination.right, h - destination.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Swap();
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, Cur().fbo);
        return glGetError() == GL_NO_ERROR;
    }

    // Shows the frame; while the context waits for the display, times the
    // wait alone (the frame's drawing finished first).
    void Swap() {
        if (!pacing_.WaitsForDisplay()) {
            SDL_GL_SwapWindow(window_);
            return;
        }
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(window_);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (pacing_.Swapped(took.count())) {
            SDL_GL_SetSwapInterval(0);
            std::fprintf(stderr, "3d device: the display kept %d swaps in a row waiting over %.0f ms; frames are paced by the program\n",
                         SwapPacing::kSlowSwapsInARow, SwapPacing::kSlowSwapFrames * pacing_.FrameMs());
        }
    }

    void ForgetTexture(const Texture* texture) override {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        SDL_GL_MakeCurrent(window_, context_);
        glDeleteTextures(1, &it->second.name);
        textures_.erase(it);
    }

    void EvictTextures() override {
        if (textures_.empty()) return;
        SDL_GL_MakeCurrent(window_, context_);
        for (auto& [texture, gt] : textures_) glDeleteTextures(1, &gt.name);
        textures_.clear();
    }

    void LimitDrawing(const RECT* area) override { limit_ = area ? std::optional<RECT>(*area) : std::nullopt; }

    uint64_t DrawCount() const override { return draws_; }

    uint32_t CreateOffscreenTarget(uint32_t width, uint32_t height) override {
        if (width == 0 || height == 0) return 0;
        SDL_GL_MakeCurrent(window_, context_);
        GlTarget target;
        target.width = width;
        target.height = height;
        glGenTextures(1, &target.colour);
        glBindTexture(GL_TEXTURE_2D, target.colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, colourFormat_, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        gl_.glGenFramebuffers(1, &target.fbo);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
        const bool ok = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) {
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, Cur().fbo);
        if (!ok) {
            gl_.glDeleteFramebuffers(1, &target.fbo);
            glDeleteTextures(1, &target.colour);
            return 0;
        }
        const uint32_t id = nextTarget_++;
        offscreen_[id] = target;
        return id;
    }

    void DeleteOffscreenTarget(uint32_t id) override {
        auto it = offscreen_.find(id);
        if (it == offscreen_.end()) return;
        SDL_GL_MakeCurrent(window_, context_);
        if (current_ == id) current_ = 0;
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, Cur().fbo);
        gl_.glDeleteFramebuffers(1, &it->second.fbo);
        glDeleteTextures(1, &it->second.colour);
        offscreen_.erase(it);
    }

    void SelectTarget(uint32_t id) override {
        if (id != 0 && !offscreen_.count(id)) return;
        current_ = id;
    }

    uint32_t SelectedTarget() const override { return current_; }

private:
    // A linked program and where its uniforms live.
    struct Program {
        GLuint name = 0;
        GLint target = -1, alphaRef = -1, fogColor = -1, factor = -1;
    };

    GLuint Compile(GLenum type, const char* source) {
        GLuint s = gl_.glCreateShader(type);
        gl_.glShaderSource(s, 1, &source, nullptr);
        gl_.glCompileShader(s);
        GLint ok = 0;
        gl_.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl_.glGetShaderInfoLog(s, sizeof log, nullptr, log);
            std::fprintf(stderr, "3d device: shader compile failed: %s\n", log);
            gl_.glDeleteShader(s);
            return 0;
        }
        return s;
    }

    // True when copying the source rectangle of the main target to the
    // destination writes every pixel of a w x h window: the destination
    // holds the window and the source lies within the target (pixels read
    // from outside it are undefined).
    bool CoversWindow(const RECT& source, const RECT& destination, int w, int h) const {
        return destination.left <= 0 && destination.top <= 0 && destination.right >= w && destination.bottom >= h &&
               source.left >= 0 && source.top >= 0 && source.left < source.right && source.top < source.bottom &&
               source.right <= static_cast<int64_t>(main_.width) && source.bottom <= static_cast<int64_t>(main_.height);
    }

    // True when every fragment of the draw leaves the texture stages with
    // alpha exactly 1, followed through the stages as the fragment program
    // does: only selections and products of arguments whose alpha is 1
    // everywhere (opaque textures, vertex colours, the texture factor).
    // Anything else (a complement, another operation) counts as not 1.
    bool AlphaAlwaysOne(const DeviceState& state, const FragmentKey& key, const DrawBatch& batch) const {
        // The colours lie at the same place in either layout of a piece.
        auto verticesOpaque = [&](uint32_t BatchVertex::*colour) {
            const size_t at = colour == &BatchVertex::diffuse ? offsetof(BatchVertex, diffuse)
                                                              : offsetof(BatchVertex, specular);
            bool opaque = true;
            batch.ForEachSpan([&](const VertexSpan& span) {
                for (uint32_t i = 0; i < span.vertexCount && opaque; ++i) {
                    uint32_t c;
                    std::memcpy(&c, span.data + size_t{i} * span.stride + at, sizeof c);
                    opaque = (c >> 24) == 0xFFu;
                }
            });
            return opaque;
        };
        auto textureOpaque = [&](int s) {
            const Texture* t = state.texture[s];
            if (!t || key[14 + s]) return true;  // none reads as white; one without alpha as alpha 1
            const auto& st = state.stage[s];
            const bool border = st[D3DTSS_ADDRESSU] == D3DTADDRESS_BORDER || st[D3DTSS_ADDRESSV] == D3DTADDRESS_BORDER;
            if (border && (st[D3DTSS_BORDERCOLOR] >> 24) != 0xFFu) return false;
            const auto it = textures_.find(t);
            return it != textures_.end() && it->second.opaque;
        };
        auto argumentOne = [&](int s, int a, bool current) {
            if (a >= 20) a -= 20;          // replicating the alpha leaves it as it is
            if (a >= 10) return false;     // its complement: 0
            switch (a) {
                case 0: return verticesOpaque(&BatchVertex::diffuse);
                case 1: return current;
                case 2: return textureOpaque(s);
                case 3: return (state.render[D3DRENDERSTATE_TEXTUREFACTOR] >> 24) == 0xFFu;
                default: return verticesOpaque(&BatchVertex::specular);
            }
        };
        auto stageOne = [&](int s, bool current) {
            const int8_t* stage = key.data() + 6 * s;
            switch (stage[3]) {
                case 1: return current;  // alpha left as it came
                case 0:                  // drawn as its first argument
                case 2: return argumentOne(s, stage[4], current);
                case 3: return argumentOne(s, stage[5], current);
                case 4: return argumentOne(s, stage[4], current) && argumentOne(s, stage[5], current);
                default: return false;
            }
        };
        bool one = verticesOpaque(&BatchVertex::diffuse);
        if (key[0] != 1) {
            one = stageOne(0, one);
            if (key[6] != 1) one = stageOne(1, one);
        }
        return one;
    }

    // The colour storage of textures and targets. Asked for without a size,
    // the driver stores the pixels in the order this back end hands them
    // over (bytes B, G, R, A, as the window's pixels are): uploads need no
    // conversion and showing a frame is a plain memory copy (with the
    // sized GL_RGBA8 a software driver swaps the bytes of every texel
    // uploaded, and draws the frame into the window through a shader).
    // Taken only where the driver keeps 8 bits a channel that way.
    GLint ChooseColourFormat() {
        GLuint probe = 0;
        glGenTextures(1, &probe);
        glBindTexture(GL_TEXTURE_2D, probe);
        const uint32_t texel = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &texel);
        bool eightBits = true;
        for (const GLenum channel : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
            GLint bits = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &bits);
            eightBits = eightBits && bits == 8;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &probe);
        return eightBits ? GL_RGBA : GL_RGBA8;
    }

    // The program for the draw's constants, made on first use; null when it
    // does not build (the draw is then left out).
    const Program* ProgramFor(const FragmentKey& key) {
        if (auto it = programs_.find(key); it != programs_.end()) return it->second.name ? &it->second : nullptr;
        Program& program = programs_[key];  // a failed build is remembered too: it is not tried again
        const std::string source = FragmentSource(key);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, source.c_str());
        if (!fs) return nullptr;
        const GLuint name = gl_.glCreateProgram();
        gl_.glAttachShader(name, vertexShader_);
        gl_.glAttachShader(name, fs);
        gl_.glBindAttribLocation(name, 0, "aPosition");
        gl_.glBindAttribLocation(name, 1, "aDiffuse");
        gl_.glBindAttribLocation(name, 2, "aSpecular");
        gl_.glBindAttribLocation(name, 3, "aTex0");
        gl_.glBindAttribLocation(name, 4, "aTex1");
        gl_.glLinkProgram(name);
        gl_.glDeleteShader(fs);
        GLint ok = 0;
        gl_.glGetProgramiv(name, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl_.glGetProgramInfoLog(name, sizeof log, nullptr, log);
            std::fprintf(stderr, "3d device: shader link failed: %s\n", log);
            gl_.glDeleteProgram(name);
            return nullptr;
        }
        gl_.glUseProgram(name);
        usedProgram_ = name;
        gl_.glUniform1i(gl_.glGetUniformLocation(name, "uTex0"), 0);
        gl_.glUniform1i(gl_.glGetUniformLocation(name, "uTex1"), 1);
        program.name = name;
        program.target = gl_.glGetUniformLocation(name, "uTarget");
        program.alphaRef = gl_.glGetUniformLocation(name, "uAlphaRef");
        program.fogColor = gl_.glGetUniformLocation(name, "uFogColor");
        program.factor = gl_.glGetUniformLocation(name, "uFactor");
        return &program;
    }

    // The scissor of a clear or draw: its area, within the limit on the main
    // target. Rows count from the top here as in the area (the target is
    // drawn upside down and turned when shown).
    void Scissor(const D3DVIEWPORT7& area) {
        const auto [left, top, right, bottom] = LimitArea(area, limit_, current_ == 0);
        const int64_t width = std::max<int64_t>(right - left, 0), height = std::max<int64_t>(bottom - top, 0);
        glScissor(static_cast<GLint>(std::min<int64_t>(left, INT32_MAX)), static_cast<GLint>(std::min<int64_t>(top, INT32_MAX)),
                  static_cast<GLsizei>(std::min<int64_t>(width, INT32_MAX)),
                  static_cast<GLsizei>(std::min<int64_t>(height, INT32_MAX)));
    }

    void Bind() {
        SDL_GL_MakeCurrent(window_, context_);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, Cur().fbo);
    }

    void DeleteTargets() {
        if (main_.fbo) gl_.glDeleteFramebuffers(1, &main_.fbo);
        if (main_.depth) gl_.glDeleteRenderbuffers(1, &main_.depth);
        if (main_.colour) glDeleteTextures(1, &main_.colour);
        main_.fbo = main_.depth = main_.colour = 0;
    }

    // The texture's GL copy, uploaded again when its content changed. The
    // levels of a mip-map chain go up as the GL texture's own levels.
    GLuint Upload(Texture* t) {
        GlTexture& gt = textures_[t];
        const bool levelsCurrent = LevelsCurrent(gt, t);
        if (gt.name && gt.version == t->Version() && levelsCurrent) return gt.name;
        const auto key = t->ColorKey();
        const size_t size = static_cast<size_t>(t->Pitch()) * t->Height();
        if (gt.name) {
            if (gt.bits.size() == size && gt.colorKey == key && std::memcmp(gt.bits.data(), t->Bits(), size) == 0) {
                gt.version = t->Version();
                if (!levelsCurrent) {
                    glBindTexture(GL_TEXTURE_2D, gt.name);
                    UploadLevels(gt, t);
                }
                return gt.name;
            }
            gt.bits.assign(t->Bits(), t->Bits() + size);
            gt.colorKey = key;
        } else {
            glGenTextures(1, &gt.name);
        }
        glBindTexture(GL_TEXTURE_2D, gt.name);
        gt.opaque = ConvertLevel(t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, colourFormat_, static_cast<GLsizei>(t->Width()), static_cast<GLsizei>(t->Height()), 0,
                     GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, scratch_.data());
        gt.version = t->Version();
        UploadLevels(gt, t);
        return gt.name;
    }

    static bool LevelsCurrent(const GlTexture& gt, const Texture* t) {
        size_t i = 0;
        for (const Texture* m = t->MipLevelBelow(); m; m = m->MipLevelBelow(), ++i)
            if (i >= gt.levelVersions.size() || gt.levelVersions[i] != m->Version()) return false;
        return i == gt.levelVersions.size();
    }

    // The chain's lower levels into the bound GL texture, and the last level
    // sampling may reach.
    void UploadLevels(GlTexture& gt, Texture* t) {
        gt.levelVersions.clear();
        GLint level = 0;
        for (Texture* m = t->MipLevelBelow(); m; m = m->MipLevelBelow()) {
            ++level;
            ConvertLevel(m);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, level, colourFormat_, static_cast<GLsizei>(m->Width()),
                         static_cast<GLsizei>(m->Height()), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, scratch_.data());
            gt.levelVersions.push_back(m->Version());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    }

    // One level's texels as ARGB into the scratch rows (colour-keyed texels
    // transparent black); true when every texel has alpha 255.
    bool ConvertLevel(Texture* t) {
        const auto key = t->ColorKey();
        scratch_.resize(static_cast<size_t>(t->Width()) * t->Height());
        const ArgbConverter toArgb(t->Format());
        const bool narrow = t->BytesPerPixel() == 2;
        uint32_t alpha = 0xFFFFFFFFu;
        for (uint32_t y = 0; y < t->Height(); ++y) {
            const uint8_t* row = t->Bits() + static_cast<size_t>(y) * t->Pitch();
            uint32_t* out = scratch_.data() + static_cast<size_t>(y) * t->Width();
            for (uint32_t x = 0; x < t->Width(); ++x) {
                uint32_t p;
                if (narrow) {
                    uint16_t v;
                    std::memcpy(&v, row + static_cast<size_t>(x) * 2, 2);
                    p = v;
                } else {
                    std::memcpy(&p, row + static_cast<size_t>(x) * 4, 4);
                }
                out[x] = (key && p == *key) ? 0u : toArgb(p);
                alpha &= out[x];
            }
        }
        return (alpha >> 24) == 0xFFu;
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    Gl gl_;
    SwapPacing pacing_;
    GLuint vertexShader_ = 0;
    GLint colourFormat_ = GL_RGBA8;
    std::map<FragmentKey, Program> programs_;
    GLuint usedProgram_ = 0;
    struct GlTarget {
        GLuint fbo = 0, colour = 0, depth = 0;
        uint32_t width = 0, height = 0;
    };
    GlTarget& Cur() {
        if (current_ != 0) {
            auto it = offscreen_.find(current_);
            if (it != offscreen_.end()) return it->second;
        }
        return main_;
    }
    GlTarget main_;
    std::map<uint32_t, GlTarget> offscreen_;
    uint32_t current_ = 0;
    uint32_t nextTarget_ = 1;
    uint64_t draws_ = 0;
    std::optional<RECT> limit_;
    std::unordered_map<const Texture*, GlTexture> textures_;
    std::vector<uint32_t> scratch_;
    // The buffer of SharedIndices(), made at the first draw that reads them
    // (0: none; where buffers are missing the draws read them from memory).
    GLuint SharedIndexBuffer() {
        if (sharedIndexBuffer_ || !gl_.buffers || sharedIndexBufferRefused_) return sharedIndexBuffer_;
        gl_.glGenBuffers(1, &sharedIndexBuffer_);
        if (!sharedIndexBuffer_) {
            sharedIndexBufferRefused_ = true;
            return 0;
        }
        const SharedIndexTable table = SharedIndices();
        gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sharedIndexBuffer_);
        gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(table.count * sizeof(uint32_t)), table.data,
                         GL_STATIC_DRAW);
        gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        return sharedIndexBuffer_;
    }
    GLuint sharedIndexBuffer_ = 0;
    bool sharedIndexBufferRefused_ = false;
    GLuint uploadBuffer_ = 0;   // the scene's vertex upload (0: none made yet)
    bool uploadMapped_ = false;
    std::vector<UploadedRange> uploadRanges_;  // what it holds, while the scene draws from it
};

}  // namespace

std::shared_ptr<Rasterizer> CreateGlRasterizer(SDL_Window* window, D3DDEVICEDESC7* caps) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "3d device: no OpenGL context: %s\n", SDL_GetError());
        return nullptr;
    }
    Gl gl;
    if (!gl.Load()) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // Frames wait for the display where the driver offers it (under a
    // virtual screen it does not: the frame controller alone paces them).
    const bool waits = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const int refreshHz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    auto rasterizer = std::make_shared<GlRasterizer>(window, context, gl, SwapPacing(waits, refreshHz));
    if (!rasterizer->BuildProgram()) return nullptr;
    if (caps) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        const uint32_t limit = static_cast<uint32_t>(std::min(std::max(maxSize, 256), 4096));
        caps->maxTextureWidth = caps->maxTextureHeight = limit;
    }
    return rasterizer;
}

}  // namespace platform
