// The shipped pictures are what the generator draws from the shipped tables, and every picture
// the tables name is there.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "apps/generarImagenesCatalogo/imagenesCatalogo.h"
#include "tests/comun/entornoPrueba.h"

namespace {

namespace fs = std::filesystem;

using Superficie = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo returns a surface even when the file can't be read, so the pointer is no sign of success:
// check cairo_surface_status before relying on the pixels.
Superficie leerPng(const fs::path& p) {
    return Superficie(cairo_image_surface_create_from_png(p.c_str()), &cairo_surface_destroy);
}

// Sizes and strides must agree before memcmp, which reads the same number of bytes from both: 10
// rows with a stride of 400 make 4000 bytes.
bool mismosPixeles(cairo_surface_t* a, cairo_surface_t* b) {
    const int alto = cairo_image_surface_get_height(a);
    if (cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
        alto != cairo_image_surface_get_height(b) ||
        cairo_image_surface_get_stride(a) != cairo_image_surface_get_stride(b))
        return false;
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<std::size_t>(alto * cairo_image_surface_get_stride(a))) == 0;
}

TEST(ImagenesCatalogo, LasIncluidasSonLasQueDibujaElGenerador) {
    const fs::path catalogo = fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo";
    const pruebas::CarpetaTemporal carpeta;
    const fs::path& tmp = carpeta.ruta();
    const auto hechas = norv::imagenesCatalogo::dibujarImagenes(catalogo, tmp);
    // With nothing drawn the loop below would compare nothing and pass.
    ASSERT_FALSE(hechas.empty());
    std::size_t incluidas = 0;
    for (const auto& e : fs::recursive_directory_iterator(catalogo / "imagenes"))
        incluidas += e.is_regular_file();
    // Catches a shipped file that was not drawn: 12 files against 11 drawn fails here. One extra
    // and one absent would balance out, but the loop then stops at the absent one.
    EXPECT_EQ(incluidas, hechas.size()) << "pictures no table names";
    // Each r is a relative path, valid under both the temporary folder and the shipped one.
    for (const auto& r : hechas) {
        auto nueva = leerPng(tmp / r);
        auto incluida = leerPng(catalogo / "imagenes" / r);
        ASSERT_EQ(cairo_surface_status(incluida.get()), CAIRO_STATUS_SUCCESS) << r;
        EXPECT_TRUE(mismosPixeles(nueva.get(), incluida.get()))
            << r << ": run generarImagenesCatalogo datos/catalogo";
    }
}

}  // namespace
