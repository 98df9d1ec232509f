/*
 * Assembles model resources as linked objects in memory. A mesh is made first and handed to a
 * node, which the model then owns, while the links between model, parent and child are plain
 * pointers. A parent must therefore be added before its children, and the model must stay at its
 * address as long as its nodes are used.
 */
#include "support/modelres_builder.h"

C3dFace MakeModelFace(uint16_t a, uint16_t b, uint16_t c, uint16_t textureIndex, int32_t twoSided) {
    C3dFace face;
    face.vertex[0] = face.tvertex[0] = a;
    face.vertex[1] = face.tvertex[1] = b;
    face.vertex[2] = face.tvertex[2] = c;
    face.textureIndex = textureIndex;
    face.twoSided = twoSided;
    face.smoothGroups = {0};
    return face;
}

std::unique_ptr<C3dMesh> MakeModelMesh(std::vector<C3dVector> points, std::vector<C3dFace> faces,
                                       std::vector<C3dTVert> tverts) {
    auto mesh = std::make_unique<C3dMesh>();
    mesh->points = std::move(points);
    mesh->faces = std::move(faces);
    mesh->tverts = std::move(tverts);
    // Comes last, because the normals follow from the points and faces set above.
    mesh->ComputeNormals();
    return mesh;
}

namespace {

template <typename Node, typename Model>
Node& AddNode(Model& model, const std::string& name, C3dNodeRes* parent, std::unique_ptr<C3dMesh> mesh) {
    auto node = std::make_unique<Node>();
    node->name = name;
    node->model = &model;
    node->mesh = std::move(mesh);
    if (parent) {
        node->parentName = parent->name;
        node->parent = parent;
        parent->children.push_back(node.get());
    }
    // Taken before the move, which leaves `node` null. The node lives on the heap, so the
    // reference and the parent's child pointer stay good when the model's list grows.
    Node& out = *node;
    model.nodes.push_back(std::move(node));
    return out;
}

}  // namespace

C3dNodeResV1& AddModelNodeV1(C3dModelResV1& model, const std::string& name, C3dNodeRes* parent,
                             std::unique_ptr<C3dMesh> mesh) {
    C3dNodeResV1& node = AddNode<C3dNodeResV1>(model, name, parent, std::move(mesh));
    // Unit scale keeps the mesh at its own size, and the y axis gives a rotation angle something
    // to turn about.
    node.scale = {1, 1, 1};
    node.rotationAxis = {0, 1, 0};
    return node;
}

C3dNodeResV2& AddModelNodeV2(C3dModelResV2& model, const std::string& name, C3dNodeRes* parent,
                             std::unique_ptr<C3dMesh> mesh) {
    C3dNodeResV2& node = AddNode<C3dNodeResV2>(model, name, parent, std::move(mesh));
    if (!parent) model.rootNames.push_back(name);
    return node;
}

std::unique_ptr<C3dModelResV1> MakeModelResV1(int32_t shadeType, int32_t animLength) {
    auto model = std::make_unique<C3dModelResV1>();
    model->majorVersion = 1;
    model->shadeType = shadeType;
    model->animLength = animLength;
    return model;
}

std::unique_ptr<C3dModelResV2> MakeModelResV2(int32_t shadeType, int32_t frameCount, float fps) {
    auto model = std::make_unique<C3dModelResV2>();
    model->majorVersion = 2;
    model->shadeType = shadeType;
    // The length is a frame count here, to be read together with framesPerSecond.
    model->animLength = frameCount;
    model->framesPerSecond = fps;
    return model;
}
