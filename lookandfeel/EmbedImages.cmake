# Build-time script: writes the byte arrays of the embedded images into one C++ source file.
#
#   cmake -DRESOURCE_DIR=<folder with the .png files> -DOUTPUT=<.cpp to write>
#         -DHEADER=<name of the generated header to include> -P EmbedImages.cmake
#
# Every image of ImageNames.cmake becomes `const unsigned char <name>[]` holding the file's
# bytes and `const int <name>Size` holding their count. An image whose file is missing gets a
# one-byte placeholder with size 0, which decodes to a null image, so a partial set of
# artwork still builds (and the image tests report what is missing).

cmake_minimum_required(VERSION 3.22)

foreach(required RESOURCE_DIR OUTPUT HEADER)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "EmbedImages.cmake: ${required} is not set")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/ImageNames.cmake")

set(source "// Generated at build time from the PNG files in resources/. Do not edit.\n\n")
string(APPEND source "#include \"${HEADER}\"\n\nnamespace Halvoren::Images\n{\n")

set(missing "")
foreach(name IN LISTS KESTRANI_IMAGE_NAMES)
    set(file "${RESOURCE_DIR}/${name}.png")
    if(EXISTS "${file}")
        file(SIZE "${file}" size)
        file(READ "${file}" hex HEX)
        # Two hex digits per byte: "0x.." with a comma, eight bytes per line. One pass over the
        # whole lines (a regular expression pass costs about a second per 1.5 MB of image) and
        # one over the bytes left at the end.
        string(LENGTH "${hex}" numDigits)
        math(EXPR wholeLines "${numDigits} / 16 * 16")
        math(EXPR restDigits "${numDigits} - ${wholeLines}")
        string(SUBSTRING "${hex}" 0 ${wholeLines} lines)
        string(SUBSTRING "${hex}" ${wholeLines} ${restDigits} rest)
        string(REGEX REPLACE "(..)(..)(..)(..)(..)(..)(..)(..)"
                             "0x\\1,0x\\2,0x\\3,0x\\4,0x\\5,0x\\6,0x\\7,0x\\8,\n    " lines "${lines}")
        string(REGEX REPLACE "(..)" "0x\\1," rest "${rest}")
        set(bytes "${lines}${rest}")
        string(APPEND source "const unsigned char ${name}[] =\n{\n    ${bytes}\n};\n")
        string(APPEND source "const int ${name}Size = ${size};\n\n")
    else()
        list(APPEND missing "${name}")
        string(APPEND source "const unsigned char ${name}[] = { 0 };\n")
        string(APPEND source "const int ${name}Size = 0;\n\n")
    endif()
endforeach()

string(APPEND source "const Entry entries[numImages] =\n{\n")
foreach(name IN LISTS KESTRANI_IMAGE_NAMES)
    string(APPEND source "    { \"${name}\", ${name}, ${name}Size },\n")
endforeach()
string(APPEND source "};\n} // namespace Halvoren::Images\n")

if(missing)
    list(LENGTH missing numMissing)
    list(JOIN missing ", " missingText)
    message(WARNING "Embedded images: ${numMissing} image files missing from ${RESOURCE_DIR}, "
                    "embedded empty: ${missingText}")
endif()

file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
