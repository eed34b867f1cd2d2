# Third-party libraries, all from the Debian packages in scripts/packages.txt, and the generated protocol code.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(TINYGLTF tinygltf REQUIRED)

# x11 only for noticing a display that goes away (platform/runtime/Window.cpp); the window itself is SDL's.
pkg_check_modules(media REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer libmpg123 SDL2_image glesv2 freetype2 harfbuzz x11)
pkg_check_modules(transfer REQUIRED IMPORTED_TARGET libcurl libzip libcrypto pugixml)
pkg_check_modules(database REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
# The pages and pictures that the game ships are read straight into their bitmaps (platform/gpu/Bitmap.cpp).
pkg_check_modules(pictures REQUIRED IMPORTED_TARGET libpng)
# The languages' plural rules (platform/core/plurals.cpp).
pkg_check_modules(unicode REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
# SDL2_mixer asks for an older POSIX level than the precompiled header was made with.
set_property(TARGET PkgConfig::media PROPERTY INTERFACE_COMPILE_OPTIONS "")
target_compile_definitions(PkgConfig::database INTERFACE SQLITE_HAS_CODEC)

add_library(platform_dependencies INTERFACE)
target_link_libraries(platform_dependencies INTERFACE
    PkgConfig::media PkgConfig::pictures PkgConfig::transfer PkgConfig::database PkgConfig::unicode ${TINYGLTF}
    Threads::Threads)

add_library(server_dependencies INTERFACE)
target_link_libraries(server_dependencies INTERFACE
    PkgConfig::httplib PkgConfig::transfer PkgConfig::database Threads::Threads)

# src/domain/proto/user.proto is imported as "domain/proto/user.proto" and included as "domain/proto/user.pb.h".
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})
file(GLOB_RECURSE protos CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src src/domain/*.proto)
if(protos)
    list(TRANSFORM protos REPLACE "(.*)\\.proto" "${GENERATED_DIR}/\\1.pb.cc" OUTPUT_VARIABLE proto_sources)
    list(TRANSFORM protos REPLACE "(.*)\\.proto" "${GENERATED_DIR}/\\1.pb.h" OUTPUT_VARIABLE proto_headers)
    list(TRANSFORM protos PREPEND ${PROJECT_SOURCE_DIR}/src/)
    add_custom_command(
        OUTPUT ${proto_sources} ${proto_headers}
        COMMAND protobuf::protoc -I ${PROJECT_SOURCE_DIR}/src --cpp_out ${GENERATED_DIR} ${protos}
        DEPENDS ${protos}
        COMMENT "Generating the protocol messages")
    add_library(protocol STATIC ${proto_sources} ${proto_headers})
    target_compile_options(protocol PRIVATE -w)
    target_include_directories(protocol PUBLIC ${GENERATED_DIR})
    target_link_libraries(protocol PUBLIC protobuf::libprotobuf)
else()
    add_library(protocol INTERFACE)
endif()
