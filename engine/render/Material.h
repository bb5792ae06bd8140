#pragma once
// How a renderer's pixels are shaded. The grey shading draws a renderer whose colour is
// (0, 0, 0, 0) from the grey copy of its page, and any other colour as the default does.
#include <string>

class Material
{
public:
    enum class Shading
    {
        Default,
        Grey,
    };

    explicit Material(std::string shaderName, Shading shading = Shading::Default)
        : shaderName_(std::move(shaderName)), shading_(shading)
    {
    }

    const std::string& ShaderName() const { return shaderName_; }
    Shading GetShading() const { return shading_; }

private:
    std::string shaderName_;
    Shading shading_;
};
