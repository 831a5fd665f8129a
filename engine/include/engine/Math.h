// Value types of the engine: vectors, quaternions, colours, rectangles and the small math helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Scalar constants and helpers that the types below build on: the vector and colour Lerps clamp
// through Clamp01, and the quaternion and projection builders take degrees and convert them with
// Deg2Rad before calling the standard trigonometry, which works in radians.
struct Math {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.0e-5f;

    // Needs lo <= hi; std::clamp is undefined for reversed limits.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    // Clamping t keeps the result between the ends: Lerp(2, 6, 1.5) gives 6, where LerpUnclamped
    // gives 8.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The tolerance is the larger of a relative part, a millionth of the larger magnitude, and a
    // fixed floor of 0.00008. The floor rules up to a magnitude of about 80, so values near zero
    // can still match; at 1000 the tolerance is about 0.001.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1.0e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison, component by component, with no tolerance; computed values that should
    // match may differ in the last bits.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Math::Clamp01(t);
        return a + (b - a) * t;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, with z = 0. The way
    // back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr explicit operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when lengths are only compared; the limit must then be squared too.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // A vector of length 1e-5 or less yields zero instead of a division by almost nothing, so
    // callers can't count on a unit result for every input. (3, 0, 4) has length 5 and gives (0.6,
    // 0, 0.8).
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs; swapping them flips the sign. Cross(Right(), Up()) gives
    // Forward(), (0, 0, 1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Math::Clamp01(t);
        return a + (b - a) * t;
    }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A homogeneous vector for Matrix4x4. w starts at 0, which makes a direction; a point must set w
// to 1 for translation to act on it.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// A rotation, with the vector part in x, y, z and the scalar part in w. Rotating vectors and
// Inverse both rely on unit length, which the type does not enforce when its fields are set
// directly.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // Combines two rotations; the right operand acts first, so (a * b) * v equals a * (b * v) and
    // the order matters.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v with two cross products instead of a full q * v * inverse product; correct for
    // unit quaternions only. For 90 degrees about y, u = (0, 0.707, 0) and w = 0.707: v = (0, 0,
    // 1) gives t = (1.414, 0, 0), and the sum is (1, 0, 0), so forward turns to right.
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part is the conjugate, which equals the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // Rotation by z, then x, then y (degrees), as the scene's Euler angles are defined.
    static Quaternion Euler(float ex, float ey, float ez) {
        auto axis = [](float deg, float ax, float ay, float az) {
            // A quaternion holds the sine and cosine of half the angle, because rotating a vector
            // applies it twice.
            float h = deg * Math::Deg2Rad * 0.5f, s = std::sin(h);
            return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
        };
        // The rightmost factor acts first, so the product reads in the reverse of the order in
        // which the turns happen.
        return axis(ey, 0, 1, 0) * axis(ex, 1, 0, 0) * axis(ez, 0, 0, 1);
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis) {
        // The sine terms need a unit axis to give a unit quaternion. A zero axis stays zero, and
        // the result then leaves vectors unturned.
        Vector3 n = axis.Normalized();
        float h = deg * Math::Deg2Rad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    Vector3 EulerAngles() const;
    // The rotation whose forward axis is `forward` and whose up axis lies as near `up` as the forward
    // axis allows; identity for a zero forward. With forward along up the right axis is the world's x axis.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
};

// Channels are plain floats and are not limited to 0..1 here; Rgba8::FromColor clamps them. The
// default is opaque black, not clear.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color p, Color q, float t) {
        t = Math::Clamp01(t);
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    // Colours are given sRGB-encoded; lighting and blending of the 3D picture work on the linear
    // values. Alpha is linear in both.
    Color Linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
    // Undoes Linear(), up to rounding.
    Color Encoded() const { return {ToEncoded(r), ToEncoded(g), ToEncoded(b), a}; }

private:
    // The sRGB curve: a straight piece near black, a power curve above it. Encoded 0.5 becomes
    // about 0.214. Negative input takes the straight piece, so pow never sees a negative base.
    static float ToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
    // The limit is the one in ToLinear carried over to the linear side, 0.04045 / 12.92, so both
    // functions switch pieces at the same colour.
    static float ToEncoded(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; }
};

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
    static constexpr Rgba8 FromColor(Color c) {
        // Clamping comes first because casting a float outside the byte's range is undefined.
        // Adding 0.5 turns the cast's truncation into rounding: 0.5 gives 127.5 + 0.5 = 128, and 1
        // gives 255.5, cut to 255.
        auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }
    // Dividing by 255 maps 255 to exactly 1, and FromColor brings each byte back unchanged.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// x and y are the corner with the smallest coordinates, provided width and height are not
// negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so neighbours
    // sharing an edge never both claim a point. With x = 0 and width = 10, 0 is inside and 10 is
    // not; an empty rectangle contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
};

// Insets of a rectangle in whole units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

// An axis-aligned box: centre and half-size.
struct Bounds {
    Vector3 center, extents;
    // A default box is a single point at the origin, not an empty box: growing it keeps the origin
    // inside. To bound a set of points, start from the first of them.
    constexpr Bounds() = default;
    // Takes the full size and stores half of it.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    constexpr bool operator==(const Bounds&) const = default;
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    // lo must not exceed hi on any axis, or the extents turn negative and Contains rejects every
    // point.
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Grows the box to hold the point.
    void Encapsulate(Vector3 p) {
        // Both corners are read before SetMinMax overwrites the centre and extents they derive
        // from. A box from -1 to 1 on x that takes in x = 3 ends with centre 1 and extent 2.
        Vector3 lo = Min(), hi = Max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    // Two opposite corners are enough, since they hold the extremes of every axis.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    // Both ends count as inside, unlike Rect::Contains, so a point just encapsulated on a face
    // passes, rounding aside.
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin, direction;
    Ray() = default;
    // Normalizing here lets GetPoint take a true distance. A zero direction stays zero, and
    // direction is public, so code that assigns it directly must keep it at unit length.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A 4x4 matrix stored column by column (m[column * 4 + row]), as OpenGL reads it; it multiplies
// column vectors. The camera space it builds looks down -z, as OpenGL's does.
struct Matrix4x4 {
    // Starts as the identity; the builders below rely on this and write only the entries that
    // differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    constexpr bool operator==(const Matrix4x4&) const = default;
    // Arguments are row, then column, while storage runs down the columns: (0, 3), the x
    // translation, is m[12].
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    // The right operand acts on points first, which is why TRS writes its factors as translate,
    // rotate, scale.
    constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
                r(row, c) = sum;
            }
        return r;
    }
    constexpr Vector4 operator*(Vector4 v) const {
        const Matrix4x4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
                a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
    }
    // A point through the full matrix, divided by w.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
        // After a perspective matrix r.w is the distance in front of the camera, so dividing by it
        // makes far things small. A point in the camera's own plane has w = 0 and no finite
        // result.
        return Vector3{r.x, r.y, r.z} / r.w;
    }
    // A point through an affine matrix (no projection).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        // w = 1 brings the translation in. The resulting w is dropped, which is right only while
        // the bottom row is 0, 0, 0, 1.
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
        return {r.x, r.y, r.z};
    }
    // A direction: rotation and scale only.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        // w = 0 cancels the translation column. Surface normals under uneven scale need the
        // inverse transpose instead, or they stop being perpendicular.
        Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
        return {r.x, r.y, r.z};
    }
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
        return r;
    }
    // The inverse; the zero matrix for a singular one.
    Matrix4x4 Inverse() const;
    // Determinant of the upper 3x3 part: negative when the matrix mirrors.
    constexpr float Determinant3x3() const {
        const Matrix4x4& a = *this;
        // Expansion along the first row. Scale (-1, 1, 1) gives -1; mirroring two axes gives 1, as
        // that amounts to a half turn.
        return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
               a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    }

    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r(0, 3) = t.x;
        r(1, 3) = t.y;
        r(2, 3) = t.z;
        return r;
    }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r(0, 0) = s.x;
        r(1, 1) = s.y;
        r(2, 2) = s.z;
        return r;
    }
    static Matrix4x4 Rotate(Quaternion q) {
        Matrix4x4 r;
        // The columns of a rotation matrix are the places where the three axes end up, so rotating
        // each axis by q fills it.
        Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
        for (int c = 0; c < 3; ++c) {
            r(0, c) = axes[c].x;
            r(1, c) = axes[c].y;
            r(2, c) = axes[c].z;
        }
        return r;
    }
    // Translation, rotation and scale, applied to points in the order scale, rotate, translate.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

    // Projections to OpenGL clip space (depth -1 at near, 1 at far).
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r;
        r(0, 0) = 2 * zNear / (right - left);
        r(1, 1) = 2 * zNear / (top - bottom);
        // Shifts an off-centre view; zero when left and right, or bottom and top, are symmetric.
        r(0, 2) = (right + left) / (right - left);
        r(1, 2) = (top + bottom) / (top - bottom);
        // These two entries set the depth. With near 1 and far 3 they are -2 and -3: z = -1 gives
        // -1 over w = 1, so -1; z = -3 gives 3 over w = 3, so 1. The planes must differ, and near
        // must be above 0.
        r(2, 2) = -(zFar + zNear) / (zFar - zNear);
        r(2, 3) = -2 * zFar * zNear / (zFar - zNear);
        // Copies -z into w for the later division; the identity's 1 in the corner must then be
        // cleared, or it would add to w.
        r(3, 2) = -1;
        r(3, 3) = 0;
        return r;
    }
    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
        // Half the height of the view at the near plane: 90 degrees with near 0.1 gives 0.1, and
        // aspect 2 makes the half-width 0.2. The angle must lie between 0 and 180.
        float top = zNear * std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
        return Frustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
    }
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r;
        // Maps each range onto -1..1: left 0 and right 800 give a scale of 0.0025 and an offset of
        // -1, so 800 lands on 1. The bottom row stays the identity's, so w is 1 and size does not
        // change with depth.
        r(0, 0) = 2 / (right - left);
        r(1, 1) = 2 / (top - bottom);
        // Negative because the camera looks down -z while clip depth grows with distance; zNear
        // and zFar are distances ahead of the camera.
        r(2, 2) = -2 / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }
};

}  // namespace engine
