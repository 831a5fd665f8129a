// Conversions between the coordinate systems used in China: WGS-84 (satellite positions), GCJ-02
// (the national obfuscated datum) and BD-09 (a map provider's datum built on GCJ-02).
#pragma once

#include <span>

class GPSUtil {
public:
    class GPSPoint {
    public:
        GPSPoint() = default;
        GPSPoint(double lng, double lat) : lat(lat), lng(lng) {}

        double GetLat() const { return lat; }
        void SetLat(double value) { lat = value; }
        double GetLng() const { return lng; }
        void SetLng(double value) { lng = value; }

    private:
        double lat = 0;
        double lng = 0;
    };

    // The constants enter as single-precision values; the arithmetic is in double precision.
    static constexpr double pi = static_cast<float>(3.14159265358979324);
    static constexpr double x_pi = static_cast<float>(3.14159265358979324 * 3000.0 / 180.0);
    static constexpr double a = 6378245.0;
    static constexpr double ee = static_cast<float>(0.00669342162296594323);

    static GPSPoint BD09_to_GCJ02(double bd_lat, double bd_lon);
    static GPSPoint GCJ02_to_BD09(double gg_lat, double gg_lon);
    // A point outside China is returned unchanged.
    static GPSPoint WGS84_to_GCJ02(double wgLat, double wgLon);
    // WGS84_to_GCJ02 written into latlng as [lat, lng].
    static void Transform(double wgLat, double wgLon, std::span<double, 2> latlng);
    static bool OutOfChina(double lat, double lon);

private:
    // The GCJ-02 offset polynomials of (lon − 105, lat − 35).
    static double TransformLat(double x, double y);
    static double TransformLon(double x, double y);
};
